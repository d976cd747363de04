#include "runtime/dictionary/hash_table.h"

namespace narrex {

bool is_prime(int n) {
  for (int divisor = 2; divisor <= n / divisor; ++divisor) {
    if (n % divisor == 0) return false;
  }
  return true;
}

std::size_t htab_bucket_count(int size, bool make_prime) {
  if (size < 1) return kDefaultBuckets;
  if (make_prime) {
    size |= 1;
    while (!is_prime(size)) size += 2;
  }
  return static_cast<std::size_t>(size);
}

// Folds the high half onto the low one, and bits 10 to 13 onto the lowest four.
std::size_t htab_hash_int(int key, std::size_t buckets) {
  std::uint32_t h = static_cast<std::uint32_t>(key) >> 16 ^ (static_cast<std::uint32_t>(key) & 0xffff);
  h ^= (h & 0x3c00) >> 10;
  return h % buckets;
}

// The hash of object-file symbol tables, over the characters taken as signed.
std::size_t htab_hash_str(std::string_view key, std::size_t buckets) {
  std::uint32_t h = 0;
  for (const char c : key) {
    h = (h << 4) + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
    if (const std::uint32_t high = h & 0xf0000000) {
      h ^= high >> 24;
      h &= ~high;
    }
  }
  return h % buckets;
}

}  // namespace narrex
