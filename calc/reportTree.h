// A report as a tree of named members, numbers, words and lists: what the JSON writer prints and
// the CSV writer flattens, so that the CSV columns are the JSON key paths by construction.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "calc/report.h"

namespace calc {

struct TreeMember;

struct TreeValue {
    enum class Kind : uint8_t { number, word, object, list, boolean };
    Kind kind = Kind::object;
    double number = 0;  // a boolean's is 1 for true
    std::string word;
    std::vector<TreeMember> members;  // an object's, in order
    std::vector<TreeValue> items;     // a list's

    TreeValue& add(std::string key, TreeValue value);
    TreeValue& add(std::string key, double value);
    TreeValue& add(std::string key, const std::string& value);
};

struct TreeMember {
    std::string key;
    TreeValue value;
};

TreeValue numberValue(double number);
TreeValue wordValue(const std::string& word);
TreeValue listValue();
TreeValue booleanValue(bool truth);

// Every figure of the report, keyed as the JSON and CSV outputs name them.
TreeValue reportTree(const Report& report);

// A tree as one JSON value; as CSV, its header row and its rows (one for each object of its list
// of objects, when it has one).
void writeTreeJson(const TreeValue& tree, std::string& out);
void writeTreeCsvHeader(const TreeValue& tree, std::string& out);
void writeTreeCsvRows(const TreeValue& tree, std::string& out);

}  // namespace calc
