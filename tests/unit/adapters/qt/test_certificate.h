// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Pallimo authors

#pragma once

namespace pallimo::adapters::qt {

/// The certificate of an imaginary server at 127.0.0.1 that signed it itself, and its key. Made
/// for these tests (openssl req -x509 -newkey ec -addext subjectAltName=IP:127.0.0.1) and good for
/// nothing else; valid for a hundred years.
inline constexpr const char* kTestCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBlTCCATygAwIBAgIUdRIeOTM8Gl3Gn0eWw6PUxSqa+EcwCgYIKoZIzj0EAwIw
FzEVMBMGA1UEAwwMUGFsbGltbyB0ZXN0MCAXDTI2MTEyMTA4NDU1NVoYDzIxMjYx
MDI4MDg0NTU1WjAXMRUwEwYDVQQDDAxQYWxsaW1vIHRlc3QwWTATBgcqhkjOPQIB
BggqhkjOPQMBBwNCAASBVM5nUbvUNiZqr33aOgPdrSG/yTNObeLTSBS3JEE+T4A+
aAyWki1AZWDrYbAdZFz+ouBXMJwFqhF4sVS6+uZxo2QwYjAdBgNVHQ4EFgQUCR99
Rb5aZ3QfJpu42yI5bHWirIIwHwYDVR0jBBgwFoAUCR99Rb5aZ3QfJpu42yI5bHWi
rIIwDwYDVR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMC
A0cAMEQCIB3A8MgXIiZWkoFISn0GawwfG+fAxXHWEWyK+kVjBxaoAiARjEHVT5UA
3ehE7bPdSTLEs879ivS5xGtoDn49p6yhbQ==
-----END CERTIFICATE-----
)";

inline constexpr const char* kTestKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgCtFdjtW8uwYHxSXE
naMtKZQnoL95AhfYbjpCEHKdlkuhRANCAASBVM5nUbvUNiZqr33aOgPdrSG/yTNO
beLTSBS3JEE+T4A+aAyWki1AZWDrYbAdZFz+ouBXMJwFqhF4sVS6+uZx
-----END PRIVATE KEY-----
)";

}  // namespace pallimo::adapters::qt
