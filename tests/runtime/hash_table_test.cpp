/*
 * Pins down which bucket a key falls into and the order in which a table is walked: bucket by
 * bucket, and within one from the newest entry to the oldest. The expected orders of the last test
 * rest on the hashes and bucket counts checked before it. Equal keys are all kept, and the newest
 * answers until it is removed.
 */
#include "runtime/dictionary/hash_table.h"

#include <gmock/gmock.h>

#include <vector>

namespace narrex {
namespace {

using testing::ElementsAre;

template <class Table>
std::vector<typename Table::Entry> entries(const Table& table) {
  return {table.begin(), table.end()};
}

MATCHER_P2(Is, key, value, "") { return arg.key == key && arg.value == value; }

TEST(HashTable, BucketsAreAskedForAndOptionallyPrime) {
  const struct {
    int size;
    bool make_prime;
    std::size_t buckets;
  } cases[] = {{10, true, 11}, {9, true, 11}, {24, true, 29}, {10, false, 10}, {0, true, 211}, {-5, false, 211}};
  // A size that is not prime moves up to the next prime, 24 past 25 and 27 to 29. Zero or less
  // gives 211, whether or not a prime is asked for.
  for (const auto& row : cases) {
    const HashTable<int, int> table(row.size, row.make_prime);
    EXPECT_EQ(table.bucket_count(), row.buckets) << row.size;
  }
  for (const int n : {-7, 0, 1, 2, 3, 5, 97}) EXPECT_TRUE(is_prime(n)) << n;
  for (const int n : {4, 9, 25, 91}) EXPECT_FALSE(is_prime(n)) << n;
}

TEST(HashTable, HashesDecideTheBucketsAndSoTheOrderOfIteration) {
  EXPECT_EQ(htab_hash_int(0x12345, 211), 174u);  // 0x1 ^ 0x2345, then bit 13 onto bit 3
  // Both 16-bit halves are 0xffff and cancel out.
  EXPECT_EQ(htab_hash_int(-1, 211), 0u);
  EXPECT_EQ(htab_hash_str("ab", 211), 173u);    // 97 * 16 + 98
  // The character counts as signed; as 233 it would fall into bucket 22.
  EXPECT_EQ(htab_hash_str("\xe9", 211), 181u);  // -23, whose top four bits fold down
  EXPECT_EQ(htab_hash_str("", 211), 0u);
}

TEST(HashTable, TheNewestEntryOfAKeyHidesTheOlderOnesUntilItIsRemoved) {
  HashTable<std::string, int> table(10, true);
  table.insert("a", 1);
  table.insert("a", 2);
  table.insert("ab", 3);
  EXPECT_EQ(*table.find("a"), 2);
  EXPECT_EQ(table.find("b"), nullptr);
  EXPECT_TRUE(table.remove("a"));
  EXPECT_EQ(*table.find("a"), 1);
  EXPECT_TRUE(table.remove("a"));
  EXPECT_FALSE(table.remove("a"));
  EXPECT_EQ(table.find("a"), nullptr);
  EXPECT_EQ(*table.find("ab"), 3);
}

// Below 0x400 an integer key is its own hash, so in 11 buckets 13 and 2 share bucket 2, and 16 and 5 bucket 5.
TEST(HashTable, IterationRunsThroughTheBucketsAndRekeyingMovesAnEntryToItsNewBucket) {
  HashTable<int, char> table(11);
  EXPECT_TRUE(entries(table).empty());
  for (const auto& [key, value] : {std::pair{13, 'a'}, {2, 'b'}, {5, 'c'}, {1, 'd'}}) table.insert(key, value);
  EXPECT_THAT(entries(table), ElementsAre(Is(1, 'd'), Is(2, 'b'), Is(13, 'a'), Is(5, 'c')));

  EXPECT_EQ(*table.rekey(13, 24), 'a');  // the same bucket, and the same place in it
  EXPECT_THAT(entries(table), ElementsAre(Is(1, 'd'), Is(2, 'b'), Is(24, 'a'), Is(5, 'c')));
  // 16 goes to the front of bucket 5, ahead of the 5 already there. Key 2 is then gone, so
  // rekeying it again finds nothing.
  EXPECT_EQ(*table.rekey(2, 16), 'b');
  EXPECT_THAT(entries(table), ElementsAre(Is(1, 'd'), Is(24, 'a'), Is(16, 'b'), Is(5, 'c')));
  EXPECT_EQ(table.rekey(2, 3), nullptr);

  EXPECT_FALSE(table.remove(7));  // an empty bucket
  EXPECT_TRUE(table.remove(1));
  for (auto& entry : table) ++entry.value;
  EXPECT_THAT(entries(table), ElementsAre(Is(24, 'b'), Is(16, 'c'), Is(5, 'd')));
}

}  // namespace
}  // namespace narrex
