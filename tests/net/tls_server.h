#pragma once
// HTTPS for download tests: a certificate authority and server certificates
// made with the openssl tool at test time in a temporary folder, and
// openssl's own TLS server sending files from that folder on 127.0.0.1, as a
// child process that ends with the test.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace atomscope::testing {

class TestCertificates {
public:
    TestCertificates() {
        char name[] = "/tmp/atomscope-tls-XXXXXX";
        if (!::mkdtemp(name)) throw std::runtime_error("cannot make a temporary folder");
        folder_ = name;
        openssl("req -x509 -new " + kKey + " -keyout " + folder_ + "/ca.key -out " + caFile() +
                " -days 2 -subj /CN=atomscope-test-ca -addext basicConstraints=critical,CA:TRUE"
                " -addext keyUsage=critical,keyCertSign");
    }
    ~TestCertificates() { std::filesystem::remove_all(folder_); }
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    const std::string& folder() const { return folder_; }
    std::string caFile() const { return folder_ + "/ca.pem"; }
    std::string certificate(const std::string& name) const { return folder_ + "/" + name + ".pem"; }
    std::string key(const std::string& name) const { return folder_ + "/" + name + ".key"; }

    // A server certificate signed by the authority, for `altNames` such as
    // "IP:127.0.0.1,DNS:localhost".
    void issue(const std::string& name, const std::string& altNames) const {
        openssl("req -x509 " + kKey + " -keyout " + key(name) + " -out " + certificate(name) +
                " -days 2 -subj /CN=" + name + " -addext subjectAltName=" + altNames +
                " -addext basicConstraints=critical,CA:FALSE -CA " + caFile() + " -CAkey " + folder_ + "/ca.key");
    }

    void addFile(const std::string& name, const std::string& contents) const {
        std::ofstream(folder_ + "/" + name, std::ios::binary) << contents;
    }

private:
    inline static const std::string kKey = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";

    static void openssl(const std::string& arguments) {
        if (std::system(("openssl " + arguments + " >/dev/null 2>&1").c_str()) != 0)
            throw std::runtime_error("openssl " + arguments + " failed");
    }

    std::string folder_;
};

// `openssl s_server -WWW`: answers "GET /name" with the file of that name in
// the certificates' folder.
class TlsServer {
public:
    TlsServer(const TestCertificates& files, const std::string& certificateName) {
        std::string log = files.folder() + "/s_server-XXXXXX";
        const int out = ::mkstemp(log.data());
        if (out < 0) throw std::runtime_error("cannot make the server's log");
        log_ = log;
        std::vector<std::string> args = {"openssl", "s_server", "-accept", "127.0.0.1:0", "-WWW", "-naccept", "32"};
        args.insert(args.end(), {"-cert", files.certificate(certificateName), "-key", files.key(certificateName)});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("cannot start openssl s_server");
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that crashed
            const int in = ::open("/dev/null", O_RDONLY);
            if (in < 0 || ::chdir(files.folder().c_str()) != 0) ::_exit(127);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out);
        // It prints "ACCEPT 127.0.0.1:PORT" once it listens.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (port_ == 0 && std::chrono::steady_clock::now() < end) {
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            if (const auto at = text.str().find("ACCEPT 127.0.0.1:"); at != std::string::npos)
                port_ = std::atoi(text.str().c_str() + at + 17);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (port_ == 0) {
            stop();
            throw std::runtime_error("openssl s_server did not start listening");
        }
    }
    ~TlsServer() { stop(); }
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return "https://" + host + ":" + std::to_string(port_) + path;
    }

private:
    void stop() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        ::unlink(log_.c_str());
    }

    std::string log_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace atomscope::testing
