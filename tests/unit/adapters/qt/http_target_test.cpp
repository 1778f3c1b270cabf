// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Pallimo authors

#include "adapters/qt/http_target.h"

#include <gtest/gtest.h>

#include "analytics/web_url.h"

namespace pallimo::adapters::qt {
namespace {

using ports::HttpCachePolicy;

HttpTarget target(const std::string& url) { return httpTarget(url).value_or(HttpTarget()); }

std::string pathAndQuery(const std::string& url) { return target(url).pathAndQuery.toStdString(); }

TEST(HttpTarget, TheSchemeDecidesAboutEncryptionAndPort) {
  EXPECT_TRUE(target("https://a.example/").isEncrypted);
  EXPECT_EQ(target("https://a.example/").port, 443);
  EXPECT_FALSE(target("http://a.example/").isEncrypted);
  EXPECT_EQ(target("http://a.example/").port, 80);
}

TEST(HttpTarget, TheURLsOwnPortGoesFirst) {
  EXPECT_EQ(target("https://a.example:8443/").port, 8443);
  EXPECT_EQ(target("https://a.example:8443/").authority, "a.example:8443");
}

TEST(HttpTarget, TheHostIsNamedWithoutTheUser) {
  EXPECT_EQ(target("http://me:secret@a.example:81/").host, "a.example");
  EXPECT_EQ(target("http://me:secret@a.example:81/").authority, "a.example:81");
}

TEST(HttpTarget, AnAddressLosesItsBracketsAsAHostOnly) {
  EXPECT_EQ(target("http://[::1]:81/").host, "::1");
  EXPECT_EQ(target("http://[::1]:81/").authority, "[::1]:81");
}

TEST(HttpTarget, PathAndQueryStandAsTheyAre) {
  for (const char* text :
       {"/", "/piwik.php?a=b&c=", "/a//b/../c", "/%41%7e%2f%2F?%c3%a4=+:@", "/?a=http://b/?c"}) {
    EXPECT_EQ(pathAndQuery(std::string("https://a.example") + text), text);
  }
}

TEST(HttpTarget, EveryEncodedByteStandsAsItIs) {
  std::string query = "/?a=";
  for (int byte = 0; byte < 256; ++byte) {
    char encoded[4];
    std::snprintf(encoded, sizeof encoded, "%%%02X", static_cast<unsigned>(byte));
    query += encoded;
  }
  EXPECT_EQ(pathAndQuery("https://a.example" + query), query);
}

TEST(HttpTarget, WithoutAPathItIsTheRoot) {
  EXPECT_EQ(pathAndQuery("https://a.example"), "/");
  EXPECT_EQ(pathAndQuery("https://a.example?a=b"), "/?a=b");
}

TEST(HttpTarget, TheFragmentStaysHere) {
  EXPECT_EQ(pathAndQuery("https://a.example/a?b#c?d"), "/a?b");
  EXPECT_EQ(pathAndQuery("https://a.example#c"), "/");
}

TEST(HttpTarget, ATextThatIsNoWebURLIsNone) {
  for (const char* url :
       {"", "piwik.php", "/a", "http://", "http:///a", "ftp://a.example/", "file:///etc/hosts",
        "https://a b/", "http://a.example:99999/", "http://a.example/%4"}) {
    EXPECT_FALSE(httpTarget(url)) << url;
  }
}

TEST(HttpTarget, AWebURLIsOneHereWhenItIsOneForWhoAsksBeforeSending) {
  for (const char* url :
       {"https://a.example/piwik.php?a=%41&b=[c]", "http://a.example:8443", "HTTP://A.example/",
        "http://127.0.0.1:80/", "http://[::1]:81/", "http://me:secret@a.example/",
        // None.
        "", "a.example/", "ftp://a.example/", "http:///a", "http://:80/", "http://[]/",
        "http://[::1", "http://[::1]8/", "http://[g]/", "http://a[b/", "http://a]b/",
        "http://a[::1]/", "http://[1.2.3.4]/", "http://a%20b/", "http://a;b/", "http://a!b/",
        "http://a:b/", "http://a:65536/", "http://a:-1/", "http://a b/", "http://a/%",
        "http://a/%4g", "http://a/<", "http://ä/"}) {
    EXPECT_EQ(httpTarget(url).has_value(), analytics::hostOfWebURL(url).has_value()) << url;
  }
}

TEST(HttpTarget, BlanksLineEndsAndBytesBeyondAsciiAreInNoURL) {
  for (const char* url : {"http://a.example/ b", "http://a.example/\r\nX: y", "http://a.example/\t",
                          "http://a.example/\x7f", "http://a.example/ä"}) {
    EXPECT_FALSE(httpTarget(url)) << url;
  }
  EXPECT_FALSE(httpTarget(std::string("http://a.example/\0", 18)));
}

TEST(HttpRequestText, ItTellsTheProgramAndNothingOfTheUser) {
  EXPECT_EQ(httpRequestText(target("https://me@a.example:8443/b?c"), HttpCachePolicy::useProtocol),
            "GET /b?c HTTP/1.1\r\n"
            "Host: a.example:8443\r\n"
            "User-Agent: Pallimo\r\n"
            "Accept: */*\r\n"
            "Connection: close\r\n"
            "\r\n");
}

TEST(HttpRequestText, NoStoreOnTheWayAnswersWhenTheServerIsToBeAsked) {
  EXPECT_TRUE(
      httpRequestText(target("http://a.example/"), HttpCachePolicy::reloadIgnoringLocalCacheData)
          .endsWith("\r\nCache-Control: no-cache\r\n\r\n"));
}

}  // namespace
}  // namespace pallimo::adapters::qt
