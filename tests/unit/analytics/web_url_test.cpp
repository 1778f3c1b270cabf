// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Pallimo authors

#include "analytics/web_url.h"

#include <gtest/gtest.h>

namespace pallimo::analytics {
namespace {

void expectNone(std::string_view url) { EXPECT_FALSE(hostOfWebURL(url)) << url; }

TEST(WebURL, TheHostEndsAtPortPathQueryOrFragment) {
  for (const char* url :
       {"https://host.example", "https://host.example:8443/a", "https://host.example/a?b=c:d@e",
        "https://host.example?a", "https://host.example#a", "https://host.example:/"}) {
    EXPECT_EQ(hostOfWebURL(url), "host.example") << url;
  }
}

TEST(WebURL, BothSchemesCountInWhateverCase) {
  for (const char* url : {"http://a/", "https://a/", "HTTP://a/", "hTTps://a/"}) {
    EXPECT_EQ(hostOfWebURL(url), "a") << url;
  }
}

TEST(WebURL, TheUsersNameIsNoPartOfTheHost) {
  EXPECT_EQ(hostOfWebURL("https://user:secret@host.example/"), "host.example");
}

TEST(WebURL, AnAddressIsAHost) {
  EXPECT_EQ(hostOfWebURL("http://127.0.0.1:80/"), "127.0.0.1");
  EXPECT_EQ(hostOfWebURL("http://[::1]:80/"), "::1");
  EXPECT_EQ(hostOfWebURL("http://[::1]"), "::1");
}

TEST(WebURL, TextWithoutSchemeIsNone) {
  for (const char* url : {"", "piwik.php", "/piwik.php", "host.example/", "//host.example/"}) {
    expectNone(url);
  }
}

TEST(WebURL, AnotherSchemeIsNone) {
  for (const char* url : {"ftp://a/", "file:///a", "httpx://a/", "http:/a", "http:a", "https:"}) {
    expectNone(url);
  }
}

TEST(WebURL, WithoutAHostItIsNone) {
  for (const char* url : {"http://", "http:///a", "http://:80/", "http://user@/", "http://[]/"}) {
    expectNone(url);
  }
}

TEST(WebURL, AnOddPortIsNone) {
  for (const char* url : {"http://a:b/", "http://a:65536/", "http://a:-1/", "http://a:8 0/",
                          "http://[::1]8/", "http://[::1"}) {
    expectNone(url);
  }
  EXPECT_EQ(hostOfWebURL("http://a:65535/"), "a");
}

TEST(WebURL, BracketsStandAroundAnAddressAlone) {
  for (const char* url :
       {"http://a[b/", "http://a]b/", "http://[::1]a/", "http://a[::1]/", "http://[g]/"}) {
    expectNone(url);
  }
}

TEST(WebURL, ANameHoldsLettersDigitsHyphensDotsAndUnderscores) {
  EXPECT_EQ(hostOfWebURL("http://A-1.b_c/"), "A-1.b_c");
  for (const char* url : {"http://a%41/", "http://a;b/", "http://a!b/", "http://a~/"}) {
    expectNone(url);
  }
}

TEST(WebURL, CharactersThatURLsDoNotHoldMakeItNone) {
  for (const char* url : {"http://a/ b", "http://a/\"", "http://a/\n", "http://a/<", "http://a/^",
                          "http://a/{", "http://ä/", "http://a/\\"}) {
    expectNone(url);
  }
}

TEST(WebURL, APercentSignNeedsItsTwoDigits) {
  for (const char* url : {"http://a/%", "http://a/%4", "http://a/%4g", "http://a/%zz%41"}) {
    expectNone(url);
  }
  EXPECT_EQ(hostOfWebURL("http://a/%4a%4A%25"), "a");
}

}  // namespace
}  // namespace pallimo::analytics
