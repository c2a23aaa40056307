#include "platform/analytics/param_table.h"

#include <nlohmann/json.hpp>

namespace platform {

ParamTable& ParamTable::Add(std::string key, ParamValue value) {
  for (Entry& e : entries_) {
    if (e.first == key) {
      e.second = std::move(value);
      return *this;
    }
  }
  entries_.emplace_back(std::move(key), std::move(value));
  return *this;
}

const ParamValue* ParamTable::Find(const std::string& key) const {
  for (const Entry& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

namespace {
// The json library prints a float in the shortest form that reads back the same.
using FloatJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;
}  // namespace

std::string ParamTable::ToText(const ParamValue& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  std::string text = FloatJson(std::get<float>(v)).dump();
  // A whole number reads as one: 12 rather than 12.0.
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text;
}

}  // namespace platform
