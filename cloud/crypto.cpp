/*
 * Provides random bytes, text encodings, digests and key derivation, with OpenSSL doing the
 * cryptography. The encoders and decoders work in pairs, and a decoder answers nullopt to text it
 * can't read. The random and the two digest functions instead report failure as an empty string,
 * which a caller has to test for. Both digest functions keep their contexts per thread, so
 * concurrent calls don't share one.
 */
#include "cloud/crypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace cloud {
namespace {

constexpr char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The inverse of kBase64Url: each range's offset is the place of its first character there, so the
// two must change together. Any other character, padding included, gives -1.
int Base64UrlValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) return {};
  return bytes;
}

std::string HexOf(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    // Where char is signed, a byte such as 0xF0 would be negative without the cast and index
    // before the table.
    const auto byte = static_cast<unsigned char>(c);
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0xF];
  }
  return hex;
}

std::optional<std::string> BytesOfHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

// Bits gather at the low end of buffer; older ones shift out of the top after they have been
// emitted. The byte 0xFF gives 63 (_) and leaves two bits, which are filled up with zeros to 48
// (w), so the text is _w.
std::string Base64UrlOf(std::string_view bytes) {
  std::string text;
  uint32_t buffer = 0;
  int bits = 0;
  for (char c : bytes) {
    buffer = (buffer << 8) | static_cast<unsigned char>(c);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      text += kBase64Url[(buffer >> bits) & 0x3F];
    }
  }
  if (bits > 0) text += kBase64Url[(buffer << (6 - bits)) & 0x3F];
  return text;
}

std::optional<std::string> BytesOfBase64Url(std::string_view text) {
  std::string bytes;
  uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    const int value = Base64UrlValue(c);
    if (value < 0) return std::nullopt;
    buffer = (buffer << 6) | static_cast<uint32_t>(value);
    bits += 6;
    // Fewer than 8 bits are carried between characters, so one character completes at most one
    // byte. For _w, 12 bits give 0xFF and the last 4 are dropped.
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return bytes;
}

// OpenSSL's one-shot digests look their algorithm up on every call, under a lock that every
// request's thread would queue on: the algorithms are looked up once, and each thread keeps its
// own contexts.
std::string Sha256(std::string_view bytes) {
  static EVP_MD* const algorithm = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  struct Context {
    EVP_MD_CTX* digest = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(digest); }
  };
  thread_local Context context;
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  unsigned int length = 0;
  if (!algorithm || !context.digest || EVP_DigestInit_ex(context.digest, algorithm, nullptr) != 1 ||
      EVP_DigestUpdate(context.digest, bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(context.digest, reinterpret_cast<unsigned char*>(digest.data()), &length) != 1) {
    return {};
  }
  return digest;
}

std::string HmacSha256(std::string_view key, std::string_view message) {
  static EVP_MAC* const algorithm = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  // The last key's context, keyed once and copied for each message.
  struct Keyed {
    std::string key;
    EVP_MAC_CTX* mac = nullptr;
    ~Keyed() { EVP_MAC_CTX_free(mac); }
  };
  thread_local Keyed keyed;
  if (!algorithm) return {};
  // The test on mac matters for an empty key, which would equal the initial keyed.key although
  // nothing has been keyed yet.
  if (!keyed.mac || keyed.key != key) {
    EVP_MAC_CTX_free(keyed.mac);
    keyed.key.clear();
    keyed.mac = EVP_MAC_CTX_new(algorithm);
    OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, const_cast<char*>("SHA256"), 0),
                               OSSL_PARAM_construct_end()};
    if (!keyed.mac || EVP_MAC_init(keyed.mac, Bytes(key), key.size(), parameters) != 1) {
      EVP_MAC_CTX_free(keyed.mac);
      // Null makes the next call key afresh and keeps the destructor from freeing the context
      // twice.
      keyed.mac = nullptr;
      return {};
    }
    keyed.key = key;
  }
  // Finishing a MAC uses its context up, so the work is done on a copy and the keyed one stays
  // ready for the next message.
  EVP_MAC_CTX* mac = EVP_MAC_CTX_dup(keyed.mac);
  std::string digest(EVP_MAX_MD_SIZE, '\0');
  size_t length = 0;
  const bool made = mac && EVP_MAC_update(mac, Bytes(message), message.size()) == 1 &&
                    EVP_MAC_final(mac, reinterpret_cast<unsigned char*>(digest.data()), &length, digest.size()) == 1;
  EVP_MAC_CTX_free(mac);
  if (!made) return {};
  digest.resize(length);
  return digest;
}

std::string Pbkdf2(std::string_view password, std::string_view salt, int iterations) {
  std::string key(32, '\0');
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt),
                    static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(key.size()),
                    reinterpret_cast<unsigned char*>(key.data()));
  return key;
}

// The lengths come first because CRYPTO_memcmp reads a.size() bytes from both.
bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace cloud
