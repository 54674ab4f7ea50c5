#pragma once
// gzip-compressed files (".mol.gz", ".pdb.gz", ".cif.gz"), unpacked in
// memory before they are read.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "appdata/messages.h"

namespace atomscope {

// Whether `data` starts as a gzip stream does (its two magic bytes).
bool isGzip(std::string_view data);

// What unpacking refused: the message says why, without the file's name
// (what() in English).
struct GzipError : std::runtime_error {
    explicit GzipError(Message m) : std::runtime_error(m.textIn(kSourceLanguage)), message(std::move(m)) {}
    Message message;
};

// The unpacked bytes of a gzip stream (several members one after the other,
// as `cat a.gz b.gz` makes, unpack to their texts one after the other).
// Throws GzipError for a stream that is cut short or corrupt, and for one
// whose unpacked bytes would pass `limit`: a small file that unpacks to
// gigabytes is refused there, before it takes the memory.
std::string gunzip(std::string_view data, std::size_t limit);

}  // namespace atomscope
