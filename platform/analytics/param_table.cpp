/*
 * Keeps keys and texts as offsets into one run of characters, with one slot per key in the order
 * added. Add searches the slots for the key, then Store appends the bytes and Set fills the slot;
 * at and Find turn the offsets back into views. Because slots hold offsets and not pointers, they
 * stay right when the characters move to the heap.
 */
#include "platform/analytics/param_table.h"

#include <cstring>

#include "platform/analytics/json_text.h"

namespace platform {

// The characters move as a whole: with 500 bytes used, 20 more would make 520, over 512, so the
// 500 go to heapText_ and the 20 are appended there. Exactly 512 still fits inline.
std::uint32_t ParamTable::Store(std::string_view s) {
  const std::uint32_t at = textUsed_;
  if (!textOnHeap_ && textUsed_ + s.size() > kInlineText) {
    heapText_.assign(inlineText_.data(), textUsed_);
    textOnHeap_ = true;
  }
  if (textOnHeap_) {
    heapText_.append(s.data(), s.size());
  } else if (!s.empty()) {
    // An empty view may carry a null pointer, which memcpy must not get even for zero bytes.
    std::memcpy(inlineText_.data() + textUsed_, s.data(), s.size());
  }
  textUsed_ += static_cast<std::uint32_t>(s.size());
  return at;
}

void ParamTable::Set(Slot& slot, const ParamValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) {
    slot.kind = Kind::Int;
    slot.number = *i;
  } else if (const auto* f = std::get_if<float>(&value)) {
    slot.kind = Kind::Float;
    slot.decimal = *f;
  } else {
    const std::string_view s = std::get<std::string_view>(value);
    slot.kind = Kind::Text;
    slot.textLen = static_cast<std::uint32_t>(s.size());
    // Store can move the characters but not the slots, so the slot reference stays good.
    slot.textAt = Store(s);
  }
}

ParamTable& ParamTable::Add(std::string_view key, ParamValue value) {
  // A text given from this very table (a value read back) is copied before
  // the table can move.
  std::string copy;
  if (const auto* s = std::get_if<std::string_view>(&value)) {
    const char* base = text();
    if (s->data() >= base && s->data() < base + textUsed_) {
      copy.assign(*s);
      value = std::string_view(copy);
    }
  }
  for (std::size_t i = 0; i < count_; ++i) {
    Slot& slot = slots()[i];
    if (View(slot.keyAt, slot.keyLen) == key) {
      Set(slot, value);  // the old text stays behind, unused
      return *this;
    }
  }
  // The 25th distinct key copies all 24 inline slots to the vector, so slots() still gives one
  // contiguous array.
  if (!slotsOnHeap_ && count_ == kInlineEntries) {
    heapSlots_.assign(inlineSlots_.begin(), inlineSlots_.end());
    slotsOnHeap_ = true;
  }
  Slot slot;
  slot.keyLen = static_cast<std::uint32_t>(key.size());
  slot.keyAt = Store(key);
  Set(slot, value);
  if (slotsOnHeap_) heapSlots_.push_back(slot);
  else inlineSlots_[count_] = slot;
  ++count_;
  return *this;
}

ParamTable::Entry ParamTable::at(std::size_t i) const {
  const Slot& slot = slots()[i];
  Entry e{View(slot.keyAt, slot.keyLen), slot.number};
  if (slot.kind == Kind::Float) e.value = slot.decimal;
  else if (slot.kind == Kind::Text) e.value = View(slot.textAt, slot.textLen);
  return e;
}

std::optional<ParamValue> ParamTable::Find(std::string_view key) const {
  for (std::size_t i = 0; i < count_; ++i) {
    const Slot& slot = slots()[i];
    if (View(slot.keyAt, slot.keyLen) == key) return at(i).value;
  }
  return std::nullopt;
}

void ParamTable::AppendText(const ParamValue& v, std::string& out) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) {
    JsonText::AppendInt(out, *i);
  } else if (const auto* s = std::get_if<std::string_view>(&v)) {
    out.append(s->data(), s->size());
  } else {
    // Marks where this number starts, so the trim below sees only the new characters: 12.0 becomes
    // 12, while 83.7 stays.
    const std::size_t from = out.size();
    JsonText::AppendFloat(out, std::get<float>(v));
    // A whole number reads as one: 12 rather than 12.0.
    if (out.size() - from > 2 && out.compare(out.size() - 2, 2, ".0") == 0) out.resize(out.size() - 2);
  }
}

std::string ParamTable::ToText(const ParamValue& v) {
  std::string text;
  AppendText(v, text);
  return text;
}

}  // namespace platform
