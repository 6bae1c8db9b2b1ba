// A report as CSV, flattened from the JSON tree: each column is a JSON key path joined by
// underscores, a list of values is one column (its values joined by ';'), and a list of objects
// (the sweep, the parts' stress) gives one row per object, each with the whole design. With two
// such lists the rows of the first come first, each leaving the other's columns empty.
#include "calc/padOutput.h"
#include "calc/reportTree.h"

namespace calc {

namespace {

struct RowList {
    const TreeValue* list = nullptr;
    std::string path;
};

struct Flat {
    std::vector<std::string> columns, cells;
    std::vector<RowList> rowLists;  // the lists of objects, in the tree's order
};

std::string joined(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "_" + key;
}

void appendScalar(const TreeValue& value, std::string& out) {
    if (value.kind == TreeValue::Kind::number)
        appendNumber(value.number, out);
    else if (value.kind == TreeValue::Kind::boolean)
        out += value.number != 0 ? "true" : "false";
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
            flat.rowLists.push_back({&value, path});
            return;
        }
        break;
    case TreeValue::Kind::number:
    case TreeValue::Kind::word:
    case TreeValue::Kind::boolean: break;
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

void writeRow(const std::vector<std::string>& cells, std::string& out) {
    for (size_t k = 0; k < cells.size(); ++k) {
        if (k > 0) out += ',';
        out += cells[k];
    }
    out += '\n';
}

bool isRowList(const TreeValue& value) {
    return value.kind == TreeValue::Kind::list && !value.items.empty() &&
           value.items.front().kind == TreeValue::Kind::object;
}

// The cells `flatten` gives `value`, appended to a row: each after a comma but the row's first
// (`first` says whether it is still to come). Its lists of objects go to `rowLists` where given.
// Without the columns' names, which only the header needs: a table writes many rows.
void appendCells(const TreeValue& value, bool& first, std::string& out, std::vector<const TreeValue*>* rowLists) {
    if (value.kind == TreeValue::Kind::object) {
        for (const TreeMember& member : value.members) appendCells(member.value, first, out, rowLists);
        return;
    }
    if (isRowList(value)) {
        if (rowLists != nullptr) rowLists->push_back(&value);
        return;
    }
    if (!first) out += ',';
    first = false;
    if (value.kind != TreeValue::Kind::list) return appendScalar(value, out);
    for (size_t k = 0; k < value.items.size(); ++k) {
        if (k > 0) out += ';';
        appendScalar(value.items[k], out);
    }
}

// How many columns `flatten` gives `value`.
size_t columnCount(const TreeValue& value) {
    if (value.kind == TreeValue::Kind::object) {
        size_t count = 0;
        for (const TreeMember& member : value.members) count += columnCount(member.value);
        return count;
    }
    return isRowList(value) ? 0 : 1;
}

Flat flattened(const TreeValue& tree) {
    Flat flat;
    flatten(tree, "", flat);
    return flat;
}

// The columns of one object of a list of objects, or its cells.
Flat flattenedItem(const TreeValue& item, const std::string& path) {
    Flat flat;
    flatten(item, path, flat);
    return flat;
}

}  // namespace

void writeTreeCsvHeader(const TreeValue& tree, std::string& out) {
    const Flat flat = flattened(tree);
    std::vector<std::string> columns = flat.columns;
    for (const RowList& rows : flat.rowLists) {
        const Flat first = flattenedItem(rows.list->items.front(), rows.path);
        columns.insert(columns.end(), first.columns.begin(), first.columns.end());
    }
    writeRow(columns, out);
}

void writeTreeCsvRows(const TreeValue& tree, std::string& out) {
    // The design's own cells once, then a row for each object of each list: the design's cells,
    // that object's, and the other lists' columns left empty.
    std::string design;
    bool designEmpty = true;
    std::vector<const TreeValue*> rowLists;
    appendCells(tree, designEmpty, design, &rowLists);
    if (rowLists.empty()) {
        out += design;
        out += '\n';
        return;
    }
    std::vector<size_t> widths;
    widths.reserve(rowLists.size());
    for (const TreeValue* rows : rowLists) widths.push_back(columnCount(rows->items.front()));
    for (size_t list = 0; list < rowLists.size(); ++list)
        for (const TreeValue& item : rowLists[list]->items) {
            out += design;
            bool first = designEmpty;
            for (size_t other = 0; other < rowLists.size(); ++other) {
                if (other == list) {
                    appendCells(item, first, out, nullptr);
                    continue;
                }
                for (size_t k = 0; k < widths[other]; ++k) {
                    if (!first) out += ',';
                    first = false;
                }
            }
            out += '\n';
        }
}

void writeReportCsvHeader(const Report& report, std::string& out) {
    writeTreeCsvHeader(reportTree(report), out);
}

void writeReportCsvRows(const Report& report, std::string& out) {
    writeTreeCsvRows(reportTree(report), out);
}

}  // namespace calc
