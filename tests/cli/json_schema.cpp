/*
 * Walks a schema and a JSON document side by side and collects every breach as a line of text that
 * starts with its place. schema_problems starts one Validator at the schema's root; check then
 * recurses through references, properties, items and choices, lengthening the path as it goes
 * down. Nested checks add to the same list, except that each anyOf or oneOf choice is tried in a
 * validator of its own, so a rejected choice leaves no lines behind. A fault in the document is
 * returned as text, while an unknown keyword, type name or reference in the schema is thrown as
 * std::runtime_error.
 */
#include "tests/cli/json_schema.h"

#include <regex>
#include <set>

namespace kv::test {

namespace {

using Json = nlohmann::json;

// Keeps a reference to the whole schema, because a $ref deep inside is looked up from the root;
// the schema must outlive the validator.
struct Validator {
    const Json& root;
    std::vector<std::string> problems;

    void fail(const std::string& at, const std::string& what) {
        problems.push_back((at.empty() ? "the document" : at) + ": " + what);
    }

    // rfind with position 0 tests whether the text starts with the prefix. What follows is taken
    // as one key of $defs, not split at further slashes.
    const Json& resolve(const std::string& ref) {
        const std::string prefix = "#/$defs/";
        if (ref.rfind(prefix, 0) != 0 || !root["$defs"].contains(ref.substr(prefix.size())))
            throw std::runtime_error("unknown $ref " + ref);
        return root["$defs"][ref.substr(prefix.size())];
    }

    // Goes by how the number is stored: 500 is an "integer", 500.0 is not, and both are a
    // "number".
    static bool has_type(const Json& j, const std::string& type) {
        if (type == "object") return j.is_object();
        if (type == "array") return j.is_array();
        if (type == "string") return j.is_string();
        if (type == "boolean") return j.is_boolean();
        if (type == "integer") return j.is_number_integer();
        if (type == "number") return j.is_number();
        if (type == "null") return j.is_null();
        throw std::runtime_error("unknown type " + type);
    }

    // True when `j` passes `schema`; what fails is added to problems.
    bool check(const Json& schema, const Json& j, const std::string& at) {
        // The list may already hold lines from enclosing or neighbouring checks, so success means
        // that it did not grow.
        const size_t before = problems.size();
        static const std::set<std::string> ignored = {"$schema", "$id", "title", "description",
                                                      "$defs"};
        for (const auto& [keyword, value] : schema.items()) {
            if (ignored.count(keyword)) continue;
            if (keyword == "$ref") {
                // The path stays the same, since a reference moves within the schema and not
                // within the document. Keywords beside $ref still apply.
                check(resolve(value.get<std::string>()), j, at);
            } else if (keyword == "type") {
                if (!has_type(j, value.get<std::string>())) fail(at, "is no " + value.get<std::string>());
            } else if (keyword == "const") {
                if (j != value) fail(at, "is not " + value.dump());
            } else if (keyword == "enum") {
                if (std::find(value.begin(), value.end(), j) == value.end())
                    fail(at, j.dump() + " is not one of " + value.dump());
            } else if (keyword == "minimum") {
                // Values of other types are left to "type"; without the guard the library would
                // order, say, a string against a number by their types.
                if (j.is_number() && j < value) fail(at, j.dump() + " is below " + value.dump());
            } else if (keyword == "maximum") {
                if (j.is_number() && j > value) fail(at, j.dump() + " is above " + value.dump());
            } else if (keyword == "minLength" || keyword == "maxLength") {
                // Bytes stand in for characters: the schema's names are ASCII-sized limits.
                if (!j.is_string()) continue;
                const size_t n = j.get<std::string>().size(), limit = value.get<size_t>();
                if (keyword == "minLength" ? n < limit : n > limit) fail(at, "has the wrong length");
            } else if (keyword == "pattern") {
                // regex_search accepts a match anywhere in the string, so a pattern for the whole
                // text needs ^ and $.
                if (j.is_string() &&
                    !std::regex_search(j.get<std::string>(), std::regex(value.get<std::string>())))
                    fail(at, j.dump() + " does not match " + value.get<std::string>());
            } else if (keyword == "required") {
                if (!j.is_object()) continue;
                for (const auto& name : value)
                    if (!j.contains(name.get<std::string>()))
                        fail(at, "lacks " + name.get<std::string>());
            } else if (keyword == "properties") {
                if (!j.is_object()) continue;
                // An absent field is passed over here; "required" reports it.
                for (const auto& [name, sub] : value.items())
                    if (j.contains(name)) check(sub, j[name], at.empty() ? name : at + "." + name);
            } else if (keyword == "additionalProperties") {
                if (!j.is_object() || value != false) continue;
                // Known names come from the properties beside this keyword in the same schema
                // object; those behind a $ref or in a choice do not count.
                for (const auto& [name, sub] : j.items())
                    if (!schema.contains("properties") || !schema["properties"].contains(name))
                        fail(at, "has the unknown field " + name);
            } else if (keyword == "items") {
                if (!j.is_array()) continue;
                // Places count from 1, so the entry at index 0 is reported as [1].
                for (size_t i = 0; i < j.size(); ++i)
                    check(value, j[i], at + "[" + std::to_string(i + 1) + "]");
            } else if (keyword == "minItems") {
                if (j.is_array() && j.size() < value.get<size_t>()) fail(at, "has too few entries");
            } else if (keyword == "maxItems") {
                if (j.is_array() && j.size() > value.get<size_t>()) fail(at, "has too many entries");
            } else if (keyword == "anyOf" || keyword == "oneOf") {
                // Only the number of passing choices matters: anyOf fails at 0, oneOf at 0 and at
                // 2 or more. The inner validators get the same root so that their references still
                // resolve.
                int passed = 0;
                for (const auto& choice : value) {
                    Validator inner{root, {}};
                    if (inner.check(choice, j, at)) ++passed;
                }
                if (keyword == "anyOf" ? passed == 0 : passed != 1)
                    fail(at, "matches " + std::to_string(passed) + " of the " + keyword + " choices");
            } else {
                // Thrown rather than added to problems, so that a choice under anyOf cannot pass
                // it off as an ordinary mismatch.
                throw std::runtime_error("the validator does not know " + keyword);
            }
        }
        return problems.size() == before;
    }
};

}  // namespace

std::vector<std::string> schema_problems(const Json& schema, const Json& document) {
    Validator v{schema, {}};
    v.check(schema, document, "");
    return v.problems;
}

}  // namespace kv::test
