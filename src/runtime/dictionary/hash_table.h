// A chained hash table with integer or string keys, whose buckets are fixed when it is made.
//
// An insert never looks for the key: the newest entry of a key hides the older ones until it is removed. Iteration
// runs through the buckets in order and through each bucket from its newest entry, so the bucket count and the hash
// functions decide the order in which entries come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace narrex {

inline constexpr int kDefaultBuckets = 211;

// True for every number below 3.
bool is_prime(int n);

// The bucket count of a table asked for `size` buckets: 211 for less than one, and otherwise, when `make_prime` is
// set, the first prime at or above the size made odd.
std::size_t htab_bucket_count(int size, bool make_prime);

std::size_t htab_hash_int(int key, std::size_t buckets);
std::size_t htab_hash_str(std::string_view key, std::size_t buckets);

template <class Key, class Value>
class HashTable {
  static_assert(std::is_same_v<Key, int> || std::is_same_v<Key, std::string>);
  using KeyView = std::conditional_t<std::is_same_v<Key, int>, int, std::string_view>;

 public:
  struct Entry {
    Key key;
    Value value;
  };

  explicit HashTable(int size = 0, bool make_prime = false) : buckets_(htab_bucket_count(size, make_prime)) {}

  std::size_t bucket_count() const { return buckets_.size(); }

  void insert(Key key, Value value) {
    Bucket& entries = bucket(key);
    entries.push_front({std::move(key), std::move(value)});
  }

  // The value of the newest entry of the key, or null.
  Value* find(KeyView key) {
    for (Entry& entry : bucket(key)) {
      if (entry.key == key) return &entry.value;
    }
    return nullptr;
  }
  const Value* find(KeyView key) const { return const_cast<HashTable*>(this)->find(key); }

  // Removes the newest entry of the key, which uncovers the one before it.
  bool remove(KeyView key) {
    Bucket& entries = bucket(key);
    for (auto before = entries.before_begin(); std::next(before) != entries.end(); ++before) {
      if (std::next(before)->key == key) {
        entries.erase_after(before);
        return true;
      }
    }
    return false;
  }

  // Gives the newest entry of the old key the new one; it goes to the front of its bucket when that changes. Returns
  // its value, or null when the old key has no entry.
  Value* rekey(KeyView old_key, Key new_key) {
    Bucket& from = bucket(old_key);
    for (auto before = from.before_begin(); std::next(before) != from.end(); ++before) {
      if (std::next(before)->key != old_key) continue;
      Bucket& to = bucket(new_key);
      std::next(before)->key = std::move(new_key);
      if (&to == &from) return &std::next(before)->value;
      to.splice_after(to.before_begin(), from, before);
      return &to.front().value;
    }
    return nullptr;
  }

  template <bool kConst>
  class Iterator {
    using Table = std::conditional_t<kConst, const HashTable, HashTable>;
    using EntryIterator = decltype(std::declval<Table&>().buckets_[0].begin());

   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<kConst, const Entry&, Entry&>;
    using pointer = std::conditional_t<kConst, const Entry*, Entry*>;

    Iterator() = default;
    Iterator(Table& table, std::size_t bucket) : table_(&table), bucket_(bucket) { settle(); }

    reference operator*() const { return *entry_; }
    pointer operator->() const { return &*entry_; }
    Iterator& operator++() {
      ++entry_;
      if (entry_ == table_->buckets_[bucket_].end()) {
        ++bucket_;
        settle();
      }
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const {
      return bucket_ == other.bucket_ && (bucket_ == table_->buckets_.size() || entry_ == other.entry_);
    }

   private:
    // Onto the first entry of this bucket or of a later one, or past the last bucket.
    void settle() {
      while (bucket_ < table_->buckets_.size() && table_->buckets_[bucket_].empty()) ++bucket_;
      if (bucket_ < table_->buckets_.size()) entry_ = table_->buckets_[bucket_].begin();
    }

    Table* table_ = nullptr;
    std::size_t bucket_ = 0;
    EntryIterator entry_{};
  };

  Iterator<false> begin() { return {*this, 0}; }
  Iterator<false> end() { return {*this, buckets_.size()}; }
  Iterator<true> begin() const { return {*this, 0}; }
  Iterator<true> end() const { return {*this, buckets_.size()}; }

 private:
  using Bucket = std::forward_list<Entry>;

  static std::size_t hash(KeyView key, std::size_t buckets) {
    if constexpr (std::is_same_v<Key, int>) {
      return htab_hash_int(key, buckets);
    } else {
      return htab_hash_str(key, buckets);
    }
  }
  Bucket& bucket(KeyView key) { return buckets_[hash(key, buckets_.size())]; }

  std::vector<Bucket> buckets_;
};

}  // namespace narrex
