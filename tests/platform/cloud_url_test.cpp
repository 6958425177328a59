/*
 * Runs a table of address strings through ParseCloudUrl. An accepted address must print with its
 * port spelled out and say whether it is loopback; a refused one must give no value and an error
 * that quotes the input.
 */
#include <gtest/gtest.h>

#include "platform/cloud/cloud_url.h"

namespace {

struct UrlCase {
  const char* url;
  bool valid;
  // Empty for refused rows, where it is not compared. A missing port is filled in from the scheme,
  // 80 for http and 443 for https, and a lone trailing slash is dropped.
  const char* schemeHostPort;
  bool loopback;
};

TEST(CloudUrl, ReadsServiceAddressesAndTurnsAwayTheRest) {
  const UrlCase cases[] = {
      {"http://127.0.0.1:8787", true, "http://127.0.0.1:8787", true},
      {"http://localhost:8787/", true, "http://localhost:8787", true},
      {"http://cloud.example.org", true, "http://cloud.example.org:80", false},
      {"https://cloud.example.org", true, "https://cloud.example.org:443", false},
      {"http://[::1]:9000", true, "http://[::1]:9000", true},
      {"ftp://cloud.example.org", false, "", false},
      {"cloud.example.org:80", false, "", false},
      {"http://", false, "", false},
      {"http://host:", false, "", false},
      {"http://host:0", false, "", false},
      {"http://host:65536", false, "", false},
      {"http://host:80x", false, "", false},
      {"http://host/path", false, "", false},
      {"http://user@host", false, "", false},
      {"http://[::1", false, "", false},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.url);
    std::string error;
    const auto address = platform::ParseCloudUrl(c.url, &error);
    ASSERT_EQ(address.has_value(), c.valid);
    if (!c.valid) {
      EXPECT_NE(error.find(c.url), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(address->SchemeHostPort(), c.schemeHostPort);
    EXPECT_EQ(address->IsLoopback(), c.loopback);
  }
}

}  // namespace
