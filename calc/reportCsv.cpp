// A report as CSV, flattened from the JSON tree: each column is a JSON key path joined by
// underscores, a list of values is one column (its values joined by ';'), and a list of objects
// (the sweep) gives one row per object, each with the whole design.
#include "calc/padOutput.h"
#include "calc/reportTree.h"

namespace calc {

namespace {

struct Flat {
    std::vector<std::string> columns, cells;
    const TreeValue* rows = nullptr;  // the list of objects, when there is one
    std::string rowsPath;
};

std::string joined(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "_" + key;
}

void appendScalar(const TreeValue& value, std::string& out) {
    if (value.kind == TreeValue::Kind::number)
        appendNumber(value.number, out);
    else
        out += value.word;
}

void flatten(const TreeValue& value, const std::string& path, Flat& flat) {
    switch (value.kind) {
    case TreeValue::Kind::object:
        for (const TreeMember& member : value.members) flatten(member.value, joined(path, member.key), flat);
        return;
    case TreeValue::Kind::list:
        if (!value.items.empty() && value.items.front().kind == TreeValue::Kind::object) {
            flat.rows = &value;
            flat.rowsPath = path;
            return;
        }
        break;
    case TreeValue::Kind::number:
    case TreeValue::Kind::word: break;
    }
    flat.columns.push_back(path);
    std::string cell;
    if (value.kind == TreeValue::Kind::list) {
        for (size_t k = 0; k < value.items.size(); ++k) {
            if (k > 0) cell += ';';
            appendScalar(value.items[k], cell);
        }
    } else {
        appendScalar(value, cell);
    }
    flat.cells.push_back(cell);
}

void writeRow(const std::vector<std::string>& first, const std::vector<std::string>& second, std::string& out) {
    bool comma = false;
    for (const std::vector<std::string>* part : {&first, &second})
        for (const std::string& cell : *part) {
            if (comma) out += ',';
            out += cell;
            comma = true;
        }
    out += '\n';
}

Flat flattened(const TreeValue& tree) {
    Flat flat;
    flatten(tree, "", flat);
    return flat;
}

}  // namespace

void writeTreeCsvHeader(const TreeValue& tree, std::string& out) {
    const Flat flat = flattened(tree);
    Flat row;
    if (flat.rows != nullptr) flatten(flat.rows->items.front(), flat.rowsPath, row);
    writeRow(flat.columns, row.columns, out);
}

void writeTreeCsvRows(const TreeValue& tree, std::string& out) {
    const Flat flat = flattened(tree);
    if (flat.rows == nullptr) return writeRow(flat.cells, {}, out);
    for (const TreeValue& item : flat.rows->items) {
        Flat row;
        flatten(item, flat.rowsPath, row);
        writeRow(flat.cells, row.cells, out);
    }
}

void writeReportCsvHeader(const Report& report, std::string& out) {
    writeTreeCsvHeader(reportTree(report), out);
}

void writeReportCsvRows(const Report& report, std::string& out) {
    writeTreeCsvRows(reportTree(report), out);
}

}  // namespace calc
