#pragma once
// A table of event parameters: text keys mapped to whole numbers, decimal
// numbers or text, kept in the order they were added (the services and the
// debug log show them in that order).
//
// Keys and texts live inside the table, so an event's table of the usual
// size (up to kInlineEntries entries and kInlineText bytes of text) is built,
// copied and sent without touching the heap; a larger one moves to the heap
// and goes on working. A text read back (an Entry, Find) is a view into the
// table: it holds until the table is changed.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using ParamValue = std::variant<std::int32_t, float, std::string_view>;

class ParamTable {
 public:
  static constexpr std::size_t kInlineEntries = 24;
  static constexpr std::size_t kInlineText = 512;  ///< bytes of keys and texts

  struct Entry {
    std::string_view key;
    ParamValue value;
  };

  class Iterator {
   public:
    Iterator(const ParamTable* t, std::size_t i) : t_(t), i_(i) {}
    Entry operator*() const { return t_->at(i_); }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return i_ != o.i_; }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }

   private:
    const ParamTable* t_;
    std::size_t i_;
  };

  // Appends (a text is copied in); a key already present keeps its place and
  // takes the new value.
  ParamTable& Add(std::string_view key, ParamValue value);
  std::optional<ParamValue> Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key).has_value(); }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Entry at(std::size_t i) const;  ///< i < size()
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, count_}; }

  // The value as text: integers in decimal, decimals in their shortest exact
  // form (83.7, 12), text as it is. AppendText adds it to `out`.
  static std::string ToText(const ParamValue& v);
  static void AppendText(const ParamValue& v, std::string& out);

 private:
  enum class Kind : std::uint8_t { Int, Float, Text };
  struct Slot {
    std::uint32_t keyAt = 0, keyLen = 0;
    std::uint32_t textAt = 0, textLen = 0;  ///< Text only
    std::int32_t number = 0;                ///< Int only
    float decimal = 0.0f;                   ///< Float only
    Kind kind = Kind::Int;
  };
  const Slot* slots() const { return slotsOnHeap_ ? heapSlots_.data() : inlineSlots_.data(); }
  Slot* slots() { return slotsOnHeap_ ? heapSlots_.data() : inlineSlots_.data(); }
  const char* text() const { return textOnHeap_ ? heapText_.data() : inlineText_.data(); }
  std::string_view View(std::uint32_t at, std::uint32_t len) const { return {text() + at, len}; }
  std::uint32_t Store(std::string_view s);  ///< copies s into the text; returns where it starts
  void Set(Slot& slot, const ParamValue& value);

  std::array<Slot, kInlineEntries> inlineSlots_{};
  std::array<char, kInlineText> inlineText_{};
  std::vector<Slot> heapSlots_;  ///< every slot, once there are more than kInlineEntries
  std::string heapText_;         ///< all the text, once it outgrew kInlineText
  std::size_t count_ = 0;
  std::uint32_t textUsed_ = 0;
  bool slotsOnHeap_ = false, textOnHeap_ = false;
};

}  // namespace platform
