#pragma once
// A table of event parameters: text keys mapped to whole numbers, decimal
// numbers or text, kept in the order they were added (the services and the
// debug log show them in that order).
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using ParamValue = std::variant<std::int32_t, float, std::string>;

class ParamTable {
 public:
  using Entry = std::pair<std::string, ParamValue>;

  // Appends; a key already present keeps its place and takes the new value.
  ParamTable& Add(std::string key, ParamValue value);
  const ParamValue* Find(const std::string& key) const;
  bool Has(const std::string& key) const { return Find(key) != nullptr; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  // The value as text: integers in decimal, decimals in their shortest exact
  // form (83.7, 12), text as it is.
  static std::string ToText(const ParamValue& v);

 private:
  std::vector<Entry> entries_;
};

}  // namespace platform
