#include "platform/net/curl_downloads.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "net/frame_loop.h"
#include "net/test_pictures.h"
#include "net/test_server.h"
#include "platform/engine.h"
#include "promo/pro_ads.h"

namespace atomscope {
namespace {

using testing::text;

void expectSame(const PicturePtr& got, const Picture& want) {
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, want.width);
    EXPECT_EQ(got->height, want.height);
    EXPECT_EQ(got->rgba, want.rgba);
}

// The header names of a request head, in lower case.
std::set<std::string> headerNames(const std::string& head) {
    std::set<std::string> names;
    std::istringstream lines(head);
    std::string line;
    std::getline(lines, line);  // the request line
    while (std::getline(lines, line) && line != "\r") {
        std::string name = line.substr(0, line.find(':'));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.insert(name);
    }
    return names;
}

// A port on which nothing listens.
int closedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

// A PNG file on disk, removed again at the end of the test.
struct PngFile {
    std::string path;
    explicit PngFile(const std::string& contents) {
        char name[] = "/tmp/atomscope-net-XXXXXX";
        const int fd = ::mkstemp(name);
        ::close(fd);
        path = name;
        std::ofstream(path, std::ios::binary) << contents;
    }
    ~PngFile() { ::unlink(path.c_str()); }
    std::string url() const { return "file://" + path; }
};

struct NetDownloads : ::testing::Test {
    // Before the server, whose handlers use them.
    std::atomic<bool> clientClosed{false};
    std::atomic<bool> release{false};
    testing::TestServer server;
    CurlDownloads::Options options;
    int frames = 0;
    const Picture picture = testing::patternPicture(24, 16);
    const std::string png = text(testing::writePng(picture));

    PicturePtr fetch(const std::string& url) {
        CurlDownloads downloads(options);
        const auto download = downloads.start(url);
        frames = testing::runFrames([&] { downloads.poll(); }, [&] { return download->done(); });
        EXPECT_TRUE(download->done()) << url;
        return download->picture();
    }
    PicturePtr fetchPath(const std::string& path) { return fetch(server.url(path)); }
};

TEST_F(NetDownloads, APngArrivesDecodedAfterAPlainGet) {
    server.on("/banner.png", testing::respond(200, png, "Content-Type: image/png\r\n"));
    expectSame(fetchPath("/banner.png"), picture);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), "GET /banner.png HTTP/1.1");
    EXPECT_EQ(headerNames(requests[0]), (std::set<std::string>{"host", "accept"}));
}

TEST_F(NetDownloads, OnlyAComplete200ResponseThatDecodesIsAPicture) {
    const std::string huge = text(testing::withPngSize(testing::writePng(picture), 40000, 40000));
    const struct {
        const char* name;
        testing::Handler handler;
        bool picture;
    } cases[] = {
        {"ok", testing::respond(200, png), true},
        {"not found", testing::respond(404, png), false},
        {"server error", testing::respond(500, png), false},
        {"created", testing::respond(201, png), false},
        {"partial content", testing::respond(206, png), false},
        {"garbage", testing::respond(200, text(testing::randomBytes(5000))), false},
        {"empty", testing::respond(200, ""), false},
        {"truncated", testing::respond(200, png.substr(0, png.size() / 2)), false},
        {"cut before the declared length",  // the whole picture arrived, and more was promised
         testing::raw(testing::statusLine(200) + "Content-Length: " + std::to_string(png.size() + 100) + "\r\n\r\n" +
                      png),
         false},
        {"header claiming 40000 x 40000", testing::respond(200, huge), false},
        {"not http", testing::raw("hello\r\n\r\n"), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::string path = "/case/" + std::to_string(i);
        server.on(path, cases[i].handler);
        const PicturePtr got = fetchPath(path);
        if (cases[i].picture)
            expectSame(got, picture);
        else
            EXPECT_FALSE(got);
    }
}

TEST_F(NetDownloads, AddressesThatAreNotHttpOrNotThereGiveNoPicture) {
    const PngFile file(png);
    for (const std::string& url :
         {"http://127.0.0.1:" + std::to_string(closedPort()) + "/banner.png", file.url(),
          "ftp://127.0.0.1:" + std::to_string(server.port()) + "/banner.png", std::string("not an address")}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(fetch(url));
    }
    EXPECT_EQ(server.connections(), 0);  // the FTP address was never even tried
}

TEST_F(NetDownloads, RedirectsAreFollowedWithinTheBoundAndOnlyToHttp) {
    // /hop/N redirects to /hop/N-1 with each of the redirecting statuses in turn; /hop/0 is the picture.
    const int statuses[] = {301, 302, 303, 307, 308};
    server.on("/hop/0", testing::respond(200, png));
    for (int n = 1; n <= 7; ++n)
        server.on("/hop/" + std::to_string(n),
                  testing::redirect(statuses[n % 5], server.url("/hop/" + std::to_string(n - 1))));
    const PngFile file(png);
    server.on("/to-file", testing::redirect(302, file.url()));
    server.on("/to-missing", testing::redirect(302, "/missing"));
    server.on("/relative", testing::redirect(302, "hop/0"));
    server.on("/to-ftp", testing::redirect(302, "ftp://127.0.0.1:" + std::to_string(server.port()) + "/hop/0"));

    const struct {
        const char* path;
        long maxRedirects;
        bool picture;
    } cases[] = {
        {"/hop/0", 0, true},   {"/hop/1", 0, false},   {"/hop/5", 5, true},       {"/hop/6", 5, false},
        {"/hop/7", 7, true},   {"/relative", 5, true}, {"/to-missing", 5, false}, {"/to-file", 5, false},
        {"/to-ftp", 5, false}, {"/hop/3", -1, false},  // a negative bound follows none, rather than any number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " within " + std::to_string(c.maxRedirects));
        options.maxRedirects = c.maxRedirects;
        const PicturePtr got = fetchPath(c.path);
        if (c.picture)
            expectSame(got, picture);
        else
            EXPECT_FALSE(got);
    }
    // Every connection carried an HTTP request: the FTP redirect was not followed.
    EXPECT_EQ(server.connections(), static_cast<int>(server.requests().size()));
}

TEST_F(NetDownloads, BodiesPastTheSizeLimitAreCutOff) {
    const std::string noise = text(testing::writePng(testing::noisePicture(64, 64)));
    const std::size_t size = noise.size();
    const std::size_t defaultLimit = CurlDownloads::Options{}.maxBytes;
    server.on("/sized", testing::respond(200, noise));
    server.on("/chunked", testing::chunked(noise, 1000));
    server.on("/endless", testing::endlessChunks(8 * defaultLimit));
    // Only a Content-Length past the limit, and then nothing: the download
    // can only end early if the header alone stops it.
    server.on("/declared", [defaultLimit](testing::Exchange& e) {
        e.send(testing::statusLine(200) + "Content-Length: " + std::to_string(defaultLimit + 1) + "\r\n\r\n");
        e.waitForClose();
    });
    options.timeoutSeconds = 120;  // past the frame loop's bound: only the size limit can end these

    const struct {
        const char* path;
        std::size_t maxBytes;
        bool picture;
    } cases[] = {
        {"/sized", size, true},        {"/sized", size - 1, false},       {"/chunked", size, true},
        {"/chunked", size - 1, false}, {"/endless", defaultLimit, false}, {"/declared", defaultLimit, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " within " + std::to_string(c.maxBytes));
        options.maxBytes = c.maxBytes;
        const PicturePtr got = fetchPath(c.path);
        EXPECT_EQ(static_cast<bool>(got), c.picture);
    }
}

TEST_F(NetDownloads, AServerThatNeverAnswersTimesOutWhileTheFramesGoOn) {
    server.on("/silent", testing::silence());
    options.timeoutSeconds = 1;
    EXPECT_FALSE(fetchPath("/silent"));
    // About a second of frames a millisecond apart: a poll that waited for
    // the server would have left only a handful.
    EXPECT_GT(frames, 50);
}

TEST_F(NetDownloads, ManyAtOnceEachGetTheirOwnPicture) {
    const Picture other = testing::patternPicture(5, 9);
    server.on("/a.png", testing::respond(200, png));
    server.on("/b.png", testing::chunked(text(testing::writePng(other)), 50));
    CurlDownloads downloads(options);
    const auto a = downloads.start(server.url("/a.png"));
    const auto missing = downloads.start(server.url("/missing.png"));
    const auto b = downloads.start(server.url("/b.png"));
    testing::runFrames([&] { downloads.poll(); }, [&] { return a->done() && b->done() && missing->done(); });
    expectSame(a->picture(), picture);
    expectSame(b->picture(), other);
    EXPECT_TRUE(missing->done());
    EXPECT_FALSE(missing->picture());
}

TEST_F(NetDownloads, ADownloadOutlivingItsDownloaderIsDoneWithNoPicture) {
    server.on("/silent", testing::silence());
    std::shared_ptr<Download> download;
    {
        CurlDownloads downloads(options);
        download = downloads.start(server.url("/silent"));
        testing::runFrames([&] { downloads.poll(); }, [&] { return !server.requests().empty(); });
        ASSERT_FALSE(download->done());
    }
    EXPECT_TRUE(download->done());
    EXPECT_FALSE(download->picture());
}

TEST_F(NetDownloads, ADroppedDownloadIsCancelledAndTheDownloaderGoesOn) {
    server.on("/watched", [this](testing::Exchange& e) { clientClosed = e.waitForClose(); });
    server.on("/banner.png", testing::respond(200, png));
    options.timeoutSeconds = 120;  // past the frame loop's bound: only the cancelling can close the connection
    CurlDownloads downloads(options);
    auto dropped = downloads.start(server.url("/watched"));
    testing::runFrames([&] { downloads.poll(); }, [&] { return !server.requests().empty(); });
    dropped.reset();
    testing::runFrames([&] { downloads.poll(); }, [&] { return clientClosed.load(); });
    EXPECT_TRUE(clientClosed);

    const auto next = downloads.start(server.url("/banner.png"));
    testing::runFrames([&] { downloads.poll(); }, [&] { return next->done(); });
    expectSame(next->picture(), picture);
}

TEST_F(NetDownloads, ADownloaderDroppedBeforeItsFirstPollCleansUp) {
    std::shared_ptr<Download> download = CurlDownloads(options).start(server.url("/banner.png"));
    EXPECT_TRUE(download->done());
    EXPECT_FALSE(download->picture());
}

// --- the banner, through the frame loop --------------------------------------

// Sends the banner's built-in address to the test server instead, so that it
// never leaves the machine.
struct Rerouted : Downloads {
    Downloads& real;
    std::string target;
    std::vector<std::string> asked;
    std::shared_ptr<Download> last;
    Rerouted(Downloads& real, std::string target) : real(real), target(std::move(target)) {}
    std::shared_ptr<Download> start(const std::string& url) override {
        asked.push_back(url);
        return last = real.start(target);
    }
    void poll() override { real.poll(); }
};

TEST_F(NetDownloads, TheBannerShowsThePictureInTheFrameItArrivesAndOnlyThen) {
    server.on("/banner.png", [this, send = testing::chunked(png, 100)](testing::Exchange& e) {
        testing::runFrames([] {}, [&] { return release || e.stopping(); });
        send(e);
    });
    CurlDownloads curl(options);
    Rerouted net(curl, server.url("/banner.png"));
    const PicturePtr placeholder = std::make_shared<Picture>(Picture{1, 1, {9, 9, 9, 255}});
    RawImage* image = nullptr;
    ScreenRegistry registry;
    registry.add("menu", [&](Screen& s) {
        Object& banner = s.create("banner");
        image = &banner.add<RawImage>();
        image->setPicture(placeholder);
        auto& ads = s.create("ads").add<ProAds>();
        ads.rawImage = banner;
        ads.anim = banner.add<AnimationPlayer>();
    });
    RecordingBrowser browser;
    Engine engine(registry, browser, net);
    ASSERT_TRUE(engine.open("menu"));
    ASSERT_EQ(net.asked, std::vector<std::string>{promotionPictureAddress()});

    testing::runFrames([&] { engine.frame(); }, [&] { return !server.requests().empty(); });
    for (int i = 0; i < 10; ++i) engine.frame();
    EXPECT_FALSE(net.last->done());
    EXPECT_EQ(image->picture(), placeholder);

    release = true;
    testing::runFrames(
        [&] {
            engine.frame();
            if (!net.last->done()) {
                EXPECT_EQ(image->picture(), placeholder);
            }
        },
        [&] { return net.last->done(); });
    ASSERT_TRUE(net.last->done());
    EXPECT_EQ(image->picture(), net.last->picture());  // set in the very frame the download finished
    expectSame(image->picture(), picture);

    image->setPicture(placeholder);
    for (int i = 0; i < 5; ++i) engine.frame();
    EXPECT_EQ(image->picture(), placeholder);
}

}  // namespace
}  // namespace atomscope
