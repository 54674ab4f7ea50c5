"""Molecule models of the app: builders, literature values, checks, molfile output."""
