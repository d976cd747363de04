// The streams and their fields by name and number, for code that handles tokens of any stream: text input and output,
// the chart, saved braids. Rules use the structs of tokens.h.
#pragma once

#include <array>
#include <cstring>
#include <span>
#include <string_view>

#include "data/tokens.h"

namespace narrex {

enum class FieldType : std::uint8_t { enumerated, integer, real };

struct FieldDesc {
  enum class Storage : std::uint8_t { byte, inp_symbol, phone_symbol, int16, real };

  std::string_view name;
  FieldType type;
  std::span<const std::string_view> value_names;  // of an enumerated field, by value index
  bool name_valued;                               // whether the field can be undefined
  Storage storage;
  std::size_t offset;
};

struct StreamDesc {
  std::string_view name;
  std::span<const FieldDesc> fields;  // the name comes first
};

inline constexpr std::size_t kNameField = 0;

const StreamDesc& stream_desc(Stream stream);
inline std::string_view vstream_name(Stream stream) { return stream_desc(stream).name; }

// Whether the names of the stream's tokens are single characters.
constexpr bool vis_char_stream(Stream stream) { return stream == Stream::inp || stream == Stream::phone; }
constexpr bool vis_time_stream(Stream stream) { return stream == Stream::Ms; }

// What encloses a quoted name in the stream's token text.
constexpr char quote_character(Stream stream) { return stream == Stream::inp ? '|' : '\''; }

// The undefined value of a name-valued field: value index 0, kUndefinedInt or the smallest normal double.
double undefined_value(FieldType type);

// Whether the token with that data is a GAP: whether its name holds the undefined value.
bool vtoken_is_gap(Stream stream, const std::byte* data);

constexpr std::size_t token_size(Stream stream) {
  switch (stream) {
    case Stream::inp: return sizeof(InpToken);
    case Stream::inton_phr: return sizeof(PhraseToken);
    case Stream::word: return sizeof(WordToken);
    case Stream::klatt: return sizeof(KlattToken);
    case Stream::phone: return sizeof(PhoneToken);
    case Stream::F0: return sizeof(F0Token);
    default: return sizeof(std::int16_t);
  }
}

// The getters and the setter of a field, on the data of a token of the stream: where the field lies, and its value,
// the value index of an enumerated field or else the value itself. The value set must be one that the field can hold.
inline const std::byte* field_data(const FieldDesc& field, const std::byte* data) { return data + field.offset; }
inline double field_value(const FieldDesc& field, const std::byte* data) {
  const std::byte* const place = field_data(field, data);
  switch (field.storage) {
    case FieldDesc::Storage::byte: return static_cast<std::uint8_t>(*place);
    case FieldDesc::Storage::inp_symbol: return inp_index(static_cast<char>(*place));
    case FieldDesc::Storage::phone_symbol: return phone_index(static_cast<char>(*place));
    case FieldDesc::Storage::int16: {
      std::int16_t value;
      std::memcpy(&value, place, sizeof value);
      return value;
    }
    case FieldDesc::Storage::real: break;
  }
  double value;
  std::memcpy(&value, place, sizeof value);
  return value;
}
inline double field_value(Stream stream, const std::byte* data, std::size_t field) {
  return field_value(stream_desc(stream).fields[field], data);
}
void set_field_value(Stream stream, std::byte* data, std::size_t field, double value);

// The index of a field of a token struct: field_index(&WordToken::stress_level) is 4.
template <class T, class Field>
std::size_t field_index(Field T::*member) {
  const T probe{};
  const auto offset = static_cast<std::size_t>(reinterpret_cast<const std::byte*>(&(probe.*member)) -
                                               reinterpret_cast<const std::byte*>(&probe));
  const std::span<const FieldDesc> fields = stream_desc(T::kStream).fields;
  std::size_t field = 0;
  while (fields[field].offset != offset) ++field;
  return field;
}

// A token of any stream. Field values are numbers here: the value index of an enumerated field, else the value itself.
class Token {
 public:
  // All zeros.
  explicit Token(Stream stream) : stream_(stream) {}

  template <StreamToken T>
  Token(const T& token) : stream_(T::kStream) {
    std::memcpy(bytes_.data(), &token, sizeof token);
  }

  Stream stream() const { return stream_; }

  template <StreamToken T>
  T as() const {
    T token;
    std::memcpy(&token, bytes_.data(), sizeof token);
    return token;
  }

  double field(std::size_t field) const;
  // The value must be one that the field can hold. Setting the name leaves the other fields as they are.
  void set_field(std::size_t field, double value);

  bool is_gap() const { return vtoken_is_gap(stream_, bytes_.data()); }

  // Two GAPs of a stream are equal whatever else they hold.
  bool operator==(const Token& other) const {
    return stream_ == other.stream_ && token_order(stream_, bytes_.data(), other.bytes_.data()) == 0;
  }

  std::span<std::byte> bytes() { return {bytes_.data(), token_size(stream_)}; }
  std::span<const std::byte> bytes() const { return {bytes_.data(), token_size(stream_)}; }

 private:
  Stream stream_;
  std::array<std::byte, sizeof(KlattToken)> bytes_{};
};

// A new token: the defaults of its stream, its name, and the features that the name implies.
Token vinit_token_by_name(Stream stream, double name);

}  // namespace narrex
