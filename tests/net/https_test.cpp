// Downloads over HTTPS check the server's certificate: it must chain to a
// trusted authority and name the host that was asked for.
#include <gtest/gtest.h>

#include <memory>

#include "net/frame_loop.h"
#include "net/test_pictures.h"
#include "net/test_server.h"
#include "net/tls_server.h"
#include "platform/net/curl_downloads.h"

namespace atomscope {
namespace {

struct Https : ::testing::Test {
    static inline std::unique_ptr<testing::TestCertificates> certificates;
    static inline Picture picture = testing::patternPicture(12, 7);

    static void SetUpTestSuite() {
        certificates = std::make_unique<testing::TestCertificates>();
        certificates->issue("loopback", "IP:127.0.0.1,DNS:localhost");
        certificates->issue("localhost-only", "DNS:localhost");
        certificates->addFile("banner.png", testing::text(testing::writePng(picture)));
    }
    static void TearDownTestSuite() { certificates.reset(); }

    PicturePtr fetch(const std::string& url, const std::string& caFile) {
        CurlDownloads::Options options;
        options.caFile = caFile;
        CurlDownloads downloads(options);
        const auto download = downloads.start(url);
        testing::runFrames([&] { downloads.poll(); }, [&] { return download->done(); });
        EXPECT_TRUE(download->done());
        return download->picture();
    }
};

// Each refusal comes with a download from the same server that works, so
// that it is the certificate that was refused and not the server unreachable.

TEST_F(Https, OnlyTheGivenAuthorityVouchesForTheTestServer) {
    const testing::TlsServer server(*certificates, "loopback");
    EXPECT_FALSE(fetch(server.url("/banner.png"), ""));  // the system's authorities only
    const PicturePtr got = fetch(server.url("/banner.png"), certificates->caFile());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, picture.width);
    EXPECT_EQ(got->rgba, picture.rgba);
}

TEST_F(Https, ACertificateMustNameTheHostAskedFor) {
    const testing::TlsServer server(*certificates, "localhost-only");
    EXPECT_TRUE(fetch(server.url("/banner.png", "localhost"), certificates->caFile()));
    EXPECT_FALSE(fetch(server.url("/banner.png", "127.0.0.1"), certificates->caFile()));
}

TEST_F(Https, ARedirectFromHttpToHttpsIsFollowedAndChecked) {
    const testing::TlsServer server(*certificates, "localhost-only");
    testing::TestServer plain;
    plain.on("/named", testing::redirect(302, server.url("/banner.png", "localhost")));
    plain.on("/unnamed", testing::redirect(302, server.url("/banner.png", "127.0.0.1")));
    EXPECT_TRUE(fetch(plain.url("/named"), certificates->caFile()));
    EXPECT_FALSE(fetch(plain.url("/unnamed"), certificates->caFile()));
}

}  // namespace
}  // namespace atomscope
