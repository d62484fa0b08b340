// A JSON Schema validator for the keywords the profile document's schema uses (type, const,
// enum, minimum, maximum, minLength, maxLength, pattern, properties, required,
// additionalProperties, items, minItems, maxItems, anyOf, oneOf, $ref into $defs). A keyword
// it does not know fails the check, so the schema cannot outgrow it unnoticed.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kv::test {

// What breaks the schema in `document`, one line each with its place; empty when it is valid.
std::vector<std::string> schema_problems(const nlohmann::json& schema,
                                         const nlohmann::json& document);

}  // namespace kv::test
