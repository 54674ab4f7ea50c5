#pragma once
// A small HTTP server on 127.0.0.1 for download tests: an ephemeral port, a
// handler per request path, one request per connection. Every wait in it is
// bounded, and its destructor stops it and waits for its threads.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace atomscope::testing {

using namespace std::chrono_literals;

// One request and its connection, for a handler to answer on.
class Exchange {
public:
    Exchange(int socket, const std::atomic<bool>& stopping) : socket_(socket), stopping_(stopping) {}
    bool stopping() const { return stopping_; }

    // False once the client has gone.
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            if (!waitFor(POLLOUT, 5s)) return false;
            const ssize_t n = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // Sends nothing more and waits for the client to close the connection;
    // false when the server stopped (or `limit` passed) first.
    bool waitForClose(std::chrono::milliseconds limit = 30s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        char buffer[4096];
        while (std::chrono::steady_clock::now() < end) {
            if (!waitFor(POLLIN, 20ms)) {
                if (stopping_) return false;
                continue;
            }
            if (::recv(socket_, buffer, sizeof buffer, 0) <= 0) return true;
        }
        return false;
    }

private:
    bool waitFor(short events, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        do {
            pollfd p{socket_, events, 0};
            const int ready = ::poll(&p, 1, 20);
            if (ready > 0) return (p.revents & events) != 0 || (p.revents & (POLLHUP | POLLERR)) != 0;
            if (ready < 0 || stopping_) return false;
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    int socket_;
    const std::atomic<bool>& stopping_;
};

using Handler = std::function<void(Exchange&)>;

inline std::string statusLine(int status) {
    return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Other") + "\r\n";
}

// A complete response with a Content-Length.
inline Handler respond(int status, std::string body, std::string headers = "") {
    return [=](Exchange& e) {
        e.send(statusLine(status) + "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
               headers + "\r\n" + body);
    };
}

// Exactly these bytes, then the connection closes.
inline Handler raw(std::string bytes) {
    return [=](Exchange& e) { e.send(bytes); };
}

inline Handler redirect(int status, std::string location) {
    return respond(status, "", "Location: " + location + "\r\n");
}

// `body` in chunks of `chunk` bytes, with no Content-Length.
inline Handler chunked(std::string body, std::size_t chunk) {
    return [=](Exchange& e) {
        if (!e.send(statusLine(200) + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n")) return;
        for (std::size_t at = 0; at < body.size(); at += chunk) {
            const std::string_view part = std::string_view(body).substr(at, chunk);
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", part.size());
            if (!e.send(size) || !e.send(part) || !e.send("\r\n")) return;
        }
        e.send("0\r\n\r\n");
    };
}

// Chunks of zeros until the client gives up, or `limit` bytes have gone.
inline Handler endlessChunks(std::size_t limit) {
    return [=](Exchange& e) {
        if (!e.send(statusLine(200) + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n")) return;
        const std::string chunk = "10000\r\n" + std::string(0x10000, '\0') + "\r\n";
        for (std::size_t sent = 0; sent < limit; sent += 0x10000)
            if (!e.send(chunk)) return;
    };
}

// Reads the request and never answers.
inline Handler silence() {
    return [](Exchange& e) { e.waitForClose(); };
}

inline std::string text(const std::vector<unsigned char>& bytes) { return {bytes.begin(), bytes.end()}; }

class TestServer {
public:
    TestServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("test server: cannot listen on 127.0.0.1");
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    ~TestServer() {
        stopping_ = true;
        acceptor_.join();
        for (auto& t : connections_) t.join();
        ::close(listener_);
    }

    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Paths not given a handler answer 404.
    void on(const std::string& path, Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_[path] = std::move(handler);
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Connections accepted so far, whether or not a request came on them.
    int connections() const { return accepted_; }

    // The heads of the requests received so far.
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    static constexpr int kMaxConnections = 64;

    void acceptLoop() {
        while (!stopping_ && static_cast<int>(connections_.size()) < kMaxConnections) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            ++accepted_;
            connections_.emplace_back([this, client] { serve(client); });
        }
    }

    void serve(int client) {
        std::string head;
        char buffer[4096];
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 && !stopping_ &&
               std::chrono::steady_clock::now() < end) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        if (const auto headEnd = head.find("\r\n\r\n"); headEnd != std::string::npos) {
            head.resize(headEnd + 2);
            Handler handler = respond(404, "not here");
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(head);
                const std::size_t from = head.find(' ') + 1;
                if (auto it = handlers_.find(head.substr(from, head.find(' ', from) - from)); it != handlers_.end())
                    handler = it->second;
            }
            Exchange exchange(client, stopping_);
            handler(exchange);
        }
        ::shutdown(client, SHUT_WR);
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::vector<std::string> requests_;
    std::vector<std::thread> connections_;  // touched by the acceptor thread only, until it is joined
    std::thread acceptor_;
};

}  // namespace atomscope::testing
