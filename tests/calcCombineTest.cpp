// `mirdanox calc combine`: the table of networks, its JSON and CSV, what --exclude, --from, --to
// and --parts leave to choose from, and the refusals of bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "engine/standardSeries.h"
#include "tests/calcRun.h"

namespace {

std::vector<std::string> combine(std::vector<std::string> options) {
    options.insert(options.begin(), "combine");
    return options;
}

TEST(CalcCombine, TextGivesEachNumberOfPartsWithItsErrorAndFormula) {
    const CalcRun run = runCalcCommand(combine({"--target=3755.34"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Target        3.755340 kΩ\n"
              "Values        E24, 1.000 Ω to 10.00 MΩ\n"
              "Parts      Resistance     Error %      Error ppm  Network\n"
              "1         3.900000 kΩ     +3.8521      +38521.15  3.9 kΩ\n"
              "2         3.753609 kΩ     -0.0461        -460.88  3.9 kΩ || 100 kΩ\n"
              "3         3.755340 kΩ     -0.0000          -0.05  1.2 kΩ + (4.7 kΩ || 5.6 kΩ)\n"
              "4         3.755340 kΩ     +0.0000          +0.01  75 kΩ || (56 Ω + (3.9 kΩ || 5.6 MΩ))\n");
    EXPECT_EQ(run.err, "");
}

// A network of more parts that comes no closer than one of fewer is marked with the fewest that
// come as close, in the text and in JSON; one that improves, however little, is not.
TEST(CalcCombine, MorePartsNoCloserAreMarked) {
    const struct {
        std::vector<std::string> request;
        std::vector<std::string> endings;  // of the text's network lines
        const char* asCloseWith;           // the JSON's, one for each number of parts
    } cases[] = {
        {{"--target=1234", "--series=E12"},
         {"  1.2 kΩ", "  33 Ω + 1.2 kΩ", "  1.2 kΩ + (68 Ω || 68 Ω)",
          "  10 Ω + 12 Ω + 12 Ω + 1.2 kΩ  (as close with 3 parts)"},
         "1,2,3,3"},
        {{"--target=1k1"},
         {"  1.1 kΩ", "  2.2 kΩ || 2.2 kΩ  (as close with 1 part)", "(as close with 1 part)", "(as close with 1 part)"},
         "1,1,1,1"},
        {{"--target=3755.34"},
         {"  3.9 kΩ", "  3.9 kΩ || 100 kΩ", "(4.7 kΩ || 5.6 kΩ)", "(3.9 kΩ || 5.6 MΩ))"},
         "1,2,3,4"},
        {{"--target=1234", "--series=E12", "--parts=4"}, {"  10 Ω + 12 Ω + 12 Ω + 1.2 kΩ"}, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.front());
        const CalcRun text = runCalcCommand(combine(c.request)),
                      json = runCalcCommand(combine(withFormat(c.request, "json")));
        ASSERT_EQ(text.status, 0) << text.err;
        const std::vector<std::string> lines = text.lines();
        ASSERT_EQ(lines.size(), 3 + c.endings.size());
        for (size_t k = 0; k < c.endings.size(); ++k) EXPECT_TRUE(lines[3 + k].ends_with(c.endings[k])) << lines[3 + k];
        std::string found;
        const std::regex key("\"as_close_with_parts\":(\\d)");
        for (auto match = std::sregex_iterator(json.out.begin(), json.out.end(), key); match != std::sregex_iterator();
             ++match)
            found += (found.empty() ? "" : ",") + (*match)[1].str();
        EXPECT_EQ(found, c.asCloseWith) << json.out;
    }
}

// JSON and CSV carry the same networks; each network's values make its resistance, which gives
// its error; every value is of the series, within the range and not excluded.
TEST(CalcCombine, JsonAndCsvAgreeAndEveryValueIsAllowed) {
    const std::vector<std::string> request{"--target=61.11", "--series=E12", "--exclude=56,1k8,6R8", "--from=4.7",
                                           "--to=470k"};
    const CalcRun jsonRun = runCalcCommand(combine(withFormat(request, "json"))),
                  csvRun = runCalcCommand(combine(withFormat(request, "csv")));
    ASSERT_EQ(jsonRun.status, 0) << jsonRun.err;
    ASSERT_EQ(csvRun.status, 0) << csvRun.err;
    EXPECT_TRUE(
        jsonRun.out.starts_with("{\"target_ohms\":61.11,\"series\":\"E12\",\"from_ohms\":4.7,\"to_ohms\":470000,"
                                "\"excluded_ohms\":[6.8,56,1800],\"networks\":[{\"parts\":1,\"network\":"))
        << jsonRun.out;
    const std::regex network(
        "\\{\"parts\":(\\d),\"network\":\"([^\"]*)\",\"values\":\\[([^\\]]*)\\],\"ohms\":([^,]*),\"error_ppm\":([^,]*),"
        "\"as_close_with_parts\":(\\d)\\}");
    const auto rows = csvRows(csvRun.out);
    size_t k = 0;
    for (auto match = std::sregex_iterator(jsonRun.out.begin(), jsonRun.out.end(), network);
         match != std::sregex_iterator(); ++match, ++k) {
        const std::smatch& m = *match;
        SCOPED_TRACE(m.str());
        ASSERT_LT(k, rows.size());
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(k) + 1);
        EXPECT_EQ(rows[k].at("networks_network"), m[2].str());
        EXPECT_EQ(rows[k].at("excluded_ohms"), "6.8;56;1800");
        std::string values = m[3].str();
        EXPECT_EQ(rows[k].at("networks_values"), std::regex_replace(values, std::regex(","), ";"));
        int count = 0;
        for (size_t at = 0; at <= values.size(); ++count) {
            const size_t comma = std::min(values.find(',', at), values.size());
            const double ohms = std::stod(values.substr(at, comma - at));
            EXPECT_TRUE(engine::isSeriesValue(engine::StandardSeries::e12, ohms)) << ohms;
            EXPECT_TRUE(ohms >= 4.7 && ohms <= 470e3) << ohms;
            EXPECT_TRUE(ohms != 56 && ohms != 1800 && ohms != 6.8) << ohms;
            at = comma + 1;
        }
        EXPECT_EQ(count, static_cast<int>(k) + 1);
        const double ohms = std::stod(m[4]);
        EXPECT_NEAR(std::stod(m[5]), (ohms / 61.11 - 1) * 1e6, 1e-6);
        EXPECT_NEAR(number(rows[k], "networks_ohms"), ohms, 1e-9 * ohms);
        EXPECT_EQ(rows[k].at("networks_as_close_with_parts"), m[6].str());
    }
    EXPECT_EQ(k, 4u);
    EXPECT_EQ(rows.size(), 4u);
}

TEST(CalcCombine, ExcludeRemovesThatOneValueAndPartsAndRangeNarrowTheSearch) {
    struct Case {
        std::vector<std::string> options;
        const char* network;  // of the only network asked for
    };
    const Case cases[] = {
        {{"--target=470", "--exclude=4k7", "--parts=1"}, "470 Ω"},
        {{"--target=47k", "--exclude=4k7", "--parts=1"}, "47 kΩ"},
        // 4.3k and 5.1k are equally far from 4.7k; the lower value sorts first.
        {{"--target=4700", "--exclude=4.7k", "--parts=1"}, "4.3 kΩ"},
        {{"--target=1k", "--parts=2"}, "2.0 kΩ || 2.0 kΩ"},
        {{"--target=1k", "--parts=2", "--series=E3"}, "1.0 kΩ || 10 MΩ"},
        {{"--target=1k", "--parts=3", "--series=E6", "--from=1k5", "--to=1k5"}, "1.5 kΩ || (1.5 kΩ + 1.5 kΩ)"},
        // Far outside the parts: the best there is, however far.
        {{"--target=100G", "--parts=4"}, "10 MΩ + 10 MΩ + 10 MΩ + 10 MΩ"},
        {{"--target=10m", "--parts=2", "--from=10"}, "10 Ω || 10 Ω"},
    };
    for (const Case& c : cases) {
        const CalcRun run = runCalcCommand(combine(withFormat(c.options, "csv")));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto rows = csvRows(run.out);
        ASSERT_EQ(rows.size(), 1u) << run.out;
        EXPECT_EQ(rows[0].at("networks_network"), c.network) << c.options[0];
    }
}

TEST(CalcCombine, BadInputIsOneLineWithStatus64) {
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    const char* target =
        "mirdanox calc: --target: accepts a resistance from 10.00 mΩ to 100.0 GΩ, such as 50, "
        "4k7, 0M1, 1E5 or 4,7k\n";
    const char* parts = "mirdanox calc: --parts: accepts a whole number of parts from 1 to 4\n";
    const Case cases[] = {
        {{"--target=9.9m"}, target},
        {{"--target=100.1G"}, target},
        {{"--target=-1k"}, target},
        {{},
         "mirdanox calc: --target: missing; it takes a resistance from 10.00 mΩ to 100.0 GΩ, such as 50, 4k7, "
         "0M1, 1E5 or 4,7k\n"},
        {{"--target=1k", "--parts=0"}, parts},
        {{"--target=1k", "--parts=5"}, parts},
        {{"--target=1k", "--parts=2.0"}, parts},
        {{"--target=1k", "--exclude=4k8"},
         "mirdanox calc: --exclude: accepts values of the series E24, separated by commas, such as 1k,10k (4k8 is "
         "not one)\n"},
        {{"--target=1k", "--series=E96", "--exclude=100,4k7"},
         "mirdanox calc: --exclude: accepts values of the series E96, separated by commas, such as 1k,10k (4k7 is "
         "not one)\n"},
        {{"--target=1k", "--exclude=1k,"},
         "mirdanox calc: --exclude: accepts values of the series E24, separated by commas, such as 1k,10k ( is not "
         "one)\n"},
        {{"--target=1k", "--series=E5"}, "mirdanox calc: --series: accepts E3, E6, E12, E24, E48, E96 or E192\n"},
        {{"--target=1k", "--from=10k", "--to=1k"}, "mirdanox calc: --to: accepts a resistance not below --from\n"},
        {{"--target=1k", "--from=5k", "--to=5.5k", "--series=E12"},
         "mirdanox calc combine: no value of E12 is left from --from to --to to take parts from\n"},
        {{"--target=1k", "--from=1k", "--to=1k", "--exclude=1k"},
         "mirdanox calc combine: no value of E24 is left from --from to --to to take parts from\n"},
        {{"--target=1k", "--format=svg"}, "mirdanox calc: --format: accepts text, json or csv\n"},
        {{"--target=1k", "--pair"},
         "mirdanox calc combine: unknown option --pair; it takes --target, --series, --stock, --parts, --exclude, "
         "--from, "
         "--to, --format\n"},
    };
    for (const Case& c : cases) {
        const CalcRun run = runCalcCommand(combine(c.options));
        EXPECT_EQ(run.status, 64) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message);
    }
}

}  // namespace
