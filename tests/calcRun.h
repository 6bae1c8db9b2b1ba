// Runs `mirdanox calc` in-process and gives its exit status, standard output and standard error.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/runCalc.h"

struct CalcRun {
    int status = -1;
    std::string out, err;

    // The output's lines.
    std::vector<std::string> lines() const {
        std::vector<std::string> found;
        std::istringstream stream(out);
        for (std::string line; std::getline(stream, line);) found.push_back(line);
        return found;
    }
    // The first line of the output that starts with `start`; empty when there is none.
    std::string lineStarting(const std::string& start) const {
        for (const std::string& line : lines())
            if (line.starts_with(start)) return line;
        return "";
    }
};

inline CalcRun runCalcCommand(const std::vector<std::string>& arguments) {
    CalcRun run;
    char *outText = nullptr, *errText = nullptr;
    size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    run.status = calc::runCalc(arguments, out, err);
    std::fclose(out);
    std::fclose(err);
    run.out.assign(outText, outSize);
    run.err.assign(errText, errSize);
    std::free(outText);
    std::free(errText);
    return run;
}

// The arguments with `--format=FORMAT` after them.
inline std::vector<std::string> withFormat(std::vector<std::string> arguments, const std::string& format) {
    arguments.push_back("--format=" + format);
    return arguments;
}

// The rows of a CSV output by column name.
inline std::vector<std::map<std::string, std::string>> csvRows(const std::string& csv) {
    std::vector<std::map<std::string, std::string>> rows;
    std::istringstream lines(csv);
    std::vector<std::string> header;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
        if (header.empty()) {
            header = cells;
            continue;
        }
        std::map<std::string, std::string> row;
        for (size_t k = 0; k < header.size() && k < cells.size(); ++k) row[header[k]] = cells[k];
        rows.push_back(row);
    }
    return rows;
}

inline double number(const std::map<std::string, std::string>& row, const std::string& column) {
    EXPECT_EQ(row.count(column), 1u) << column;
    return row.count(column) != 0 ? std::stod(row.at(column)) : 0;
}
