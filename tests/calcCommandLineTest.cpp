// The calc command line: the value forms of the entry fields, the outputs of the resistor
// commands, and bad command lines, each one line on standard error naming the option, status 64.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/calcRun.h"

namespace {

const std::vector<std::string> pi50 = {"pad", "pi", "--source=50", "--load=50"};

std::vector<std::string> pi50With(std::vector<std::string> more) {
    std::vector<std::string> arguments = pi50;
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST(CalcCommandLine, ValuesTakeTheFormsOfTheEntryFields) {
    struct Case {
        const char* written;
        const char* shown;  // the R1 value of --resistors=VALUE,247.5,61.11
    };
    const Case cases[] = {
        {"61.11", " 61.11  Ω"},   {"61R11", " 61.11  Ω"}, {"0k06111", " 61.11  Ω"}, {"6111E-2", " 61.11  Ω"},
        {"4k7", " 4.700 kΩ"},     {"4K7", " 4.700 kΩ"},   {"0M1", " 100.0 kΩ"},     {"1E5", " 100.0 kΩ"},
        {"47000m", " 47.00  Ω"},  {"47Ω", " 47.00  Ω"},   {"100m", " 0.100  Ω"},    {"100000u", " 0.100  Ω"},
        {"100000µ", " 0.100  Ω"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        CalcRun run = runCalcCommand(pi50With({"--resistors=" + std::string(c.written) + ",247.5,61.11"}));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.lineStarting("  R1").substr(18, 10), c.shown);
    }
    // A comma is the decimal point of a value, as on the keyboard: 4,7k is 4.7 kΩ.
    CalcRun comma = runCalcCommand({"parallel", "4,7k", "4700", "--format=json"});
    EXPECT_EQ(comma.out, "{\"ohms\":2350}\n");
    // Levels in volts are read as volts across the matching resistance.
    CalcRun volts = runCalcCommand(pi50With({"--levels=V", "--source-level=10", "--load-level=1", "--format=csv"}));
    ASSERT_EQ(volts.status, 0) << volts.err;
    EXPECT_NE(volts.out.find("\npi,50,50,20,"), std::string::npos) << volts.out;
}

// A unit of the option's own quantity, dBm or dBW on a level, and an exponent with a sign give
// the same design as the plain number.
TEST(CalcCommandLine, ValuesTakeUnitsAndSignedExponents) {
    struct Case {
        std::vector<std::string> withUnit, plain;
    };
    const std::vector<std::string> sweep = {"--from-frequency=100M", "--to-frequency=300M", "--points=3"};
    const Case cases[] = {
        {pi50With({"--attenuation=20dB"}), pi50With({"--attenuation=20"})},
        {pi50With({"--attenuation=20 dB"}), pi50With({"--attenuation=20"})},
        {{"pad", "pi", "--impedance=50ohm", "--attenuation=6"}, {"pad", "pi", "--impedance=50", "--attenuation=6"}},
        {{"pad", "pi", "--impedance=50Ω", "--attenuation=6"}, {"pad", "pi", "--impedance=50", "--attenuation=6"}},
        {{"pad", "pi", "--impedance=5e+01", "--attenuation=6"}, {"pad", "pi", "--impedance=50", "--attenuation=6"}},
        {pi50With({"--attenuation=6", "--source-power=10W"}), pi50With({"--attenuation=6", "--source-power=10"})},
        {pi50With({"--attenuation=6", "--source-power=30dBm"}), pi50With({"--attenuation=6", "--source-power=1"})},
        {pi50With({"--attenuation=6", "--source-power=-10dBW"}), pi50With({"--attenuation=6", "--source-power=100m"})},
        {pi50With({"--source-level=30dBm", "--load-level=10dBm"}), pi50With({"--source-level=1", "--load-level=10m"})},
        {pi50With({"--levels=V", "--source-level=7.1V", "--load-level=1V"}),
         pi50With({"--levels=V", "--source-level=7.1", "--load-level=1"})},
        {pi50With({"--levels=V", "--source-level=30dBm", "--load-level=1"}),
         pi50With({"--source-level=1", "--load-level=20m"})},
        {pi50With({"--attenuation=6", "--tolerance=1%"}), pi50With({"--attenuation=6", "--tolerance=1"})},
        {pi50With({"--attenuation=6", "--frequency=145MHz", "--lead-inductance=5nH", "--shunt-capacitance=0.3pF"}),
         pi50With({"--attenuation=6", "--frequency=145M", "--lead-inductance=5n", "--shunt-capacitance=0.3p"})},
        {pi50With({"--attenuation=6", "--frequency=1G", "--shunt-capacitance=300fF"}),
         pi50With({"--attenuation=6", "--frequency=1G", "--shunt-capacitance=0.3p"})},
        {{"second-resistor", "--target=100k", "--ra=1.7276e+05"}, {"second-resistor", "--target=100k", "--ra=172760"}},
        {{"parallel", "4k7ohm", "4700Ω"}, {"parallel", "4k7", "4700"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withUnit.back());
        const CalcRun withUnit = runCalcCommand(c.withUnit), plain = runCalcCommand(c.plain);
        ASSERT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(withUnit.status, 0) << withUnit.err;
        EXPECT_EQ(withUnit.out, plain.out);
    }
}

// Text that a field would drop or misread is refused with the option's one-line error, never
// designed for: other characters, a second prefix letter, a unit of another quantity, a farad or
// henry where no capacitance or inductance is asked for, dBm where no level is.
TEST(CalcCommandLine, ValuesOfNoFieldFormAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        const char* option;
    };
    const std::vector<std::string> stray = {"--attenuation=6", "--frequency=1G"};
    auto strayWith = [&](const std::string& more) {
        std::vector<std::string> arguments = pi50With(stray);
        arguments.push_back(more);
        return arguments;
    };
    const Case cases[] = {
        {pi50With({"--attenuation=0x14"}), "--attenuation:"},
        {pi50With({"--attenuation=2O"}), "--attenuation:"},
        {pi50With({"--attenuation=+50"}), "--attenuation:"},
        {pi50With({"--attenuation=20m"}), "--attenuation:"},
        {pi50With({"--attenuation=20db"}), "--attenuation:"},
        {pi50With({"--attenuation=20dBm"}), "--attenuation:"},
        {{"pad", "pi", "--source=50", "--load=50+j10", "--attenuation=6"}, "--load:"},
        {{"pad", "pi", "--source=50", "--load=50W", "--attenuation=6"}, "--load:"},
        {{"pad", "pi", "--source=50", "--load=50Ohm", "--attenuation=6"}, "--load:"},
        {{"pad", "pi", "--source=50", "--load=4k7k", "--attenuation=6"}, "--load:"},
        {{"pad", "pi", "--source=50", "--load=5 0", "--attenuation=6"}, "--load:"},
        {{"parallel", "1/2", "2"}, "calc parallel: the resistors:"},
        {{"parallel", "2:1", "2"}, "calc parallel: the resistors:"},
        {{"parallel", "(50)", "2"}, "calc parallel: the resistors:"},
        {{"parallel", "#50", "2"}, "calc parallel: the resistors:"},
        {{"parallel", "1_000", "2"}, "calc parallel: the resistors:"},
        {{"nearest", "4k7dB"}, "calc nearest: the value:"},
        {pi50With({"--attenuation=6", "--tolerance=LLLLLL2"}), "--tolerance:"},
        {pi50With({"--attenuation=6", "--source-power=37dbm"}), "--source-power:"},
        {pi50With({"--attenuation=6", "--source-power=7V"}), "--source-power:"},
        {pi50With({"--source-level=1", "--load-level=1dbm"}), "--load-level:"},
        {pi50With({"--attenuation=6", "--frequency=145Mhz"}), "--frequency:"},
        {strayWith("--lead-inductance=5nF"), "--lead-inductance:"},
        {strayWith("--shunt-capacitance=0.3pH"), "--shunt-capacitance:"},
        {strayWith("--shunt-capacitance=1F"), "--shunt-capacitance:"},
        {{"second-resistor", "--target=100", "--ra=1e+"}, "--ra:"},
        {{"second-resistor", "--target=100", "--ra=1+e5"}, "--ra:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const CalcRun run = runCalcCommand(c.arguments);
        EXPECT_EQ(run.status, 64);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.option), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

TEST(CalcCommandLine, ResistorCommands) {
    struct Case {
        std::vector<std::string> arguments;
        const char* out;
    };
    const Case cases[] = {
        {{"parallel", "100", "100", "50", "--format=json"}, "{\"ohms\":25}\n"},
        {{"parallel", "1k", "1k"}, "Parallel     500.0  Ω\n"},
        {{"second-resistor", "--target=75", "--ra=100", "--format=json"}, "{\"rb_ohms\":300}\n"},
        {{"second-resistor", "--target=75", "--ra=100"}, "RB           300.0  Ω\n"},
        {{"second-resistor", "--target=61.11", "--series=E24", "--ra=68", "--format=json"},
         "{\"series\":\"E24\",\"ra_ohms\":68,\"rb_ohms\":620,\"ohms\":61.2790697674,\"error\":0.00276664649717}\n"},
        {{"nearest", "4720", "--format=json"}, "{\"ohms\":4700,\"series\":\"E24\"}\n"},
        {{"nearest", "9800"}, "Nearest       9.76 kΩ  (E96)\n"},
        {{"nearest", "5000", "--series=E12", "--format=json"}, "{\"ohms\":4700,\"series\":\"E12\"}\n"},
        {{"nearest", "61.11", "--series=E192"}, "Nearest       61.2  Ω  (E192)\n"},
        {{"nearest", "9.54", "--series=E24", "--format=json"}, "{\"ohms\":10,\"series\":\"E24\"}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        CalcRun run = runCalcCommand(c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
    // The best pair of a series for a target, without RA: closer than any single value.
    CalcRun best = runCalcCommand({"second-resistor", "--target=61.11", "--series=E24", "--format=json"});
    ASSERT_EQ(best.status, 0) << best.err;
    const double error = std::stod(best.out.substr(best.out.find("\"error\":") + 8));
    EXPECT_LT(std::fabs(error), 0.001) << best.out;
}

TEST(CalcCommandLine, BadCommandLines) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{},
         "mirdanox calc: a command is missing: pad, splitter, table, parallel, second-resistor, nearest, combine or "
         "--help\n"},
        {{"design"},
         "mirdanox calc: unknown command design; it takes pad, splitter, table, parallel, second-resistor, nearest, "
         "combine or --help\n"},
        {{"pad", "box", "--source=50", "--load=50", "--attenuation=3"},
         "mirdanox calc pad: the pad type: accepts one of pi, tee, balanced, bridged-tee, h-pad or l-pad\n"},
        {{"table", "bridged-tee", "--source=50", "--load=50", "--from=3", "--to=6", "--step=1"},
         "mirdanox calc table: the pad type: accepts one of pi, tee or balanced\n"},
        {pi50,
         "mirdanox calc pad: the attenuation is not fixed; give one of --attenuation, --minimum-loss, "
         "--resistors or --source-level with --load-level\n"},
        {pi50With({"--attenuation=20", "--minimum-loss"}),
         "mirdanox calc: --attenuation and --minimum-loss: contradictory, two ways of fixing the attenuation; give "
         "one of --attenuation, --minimum-loss, --resistors or --source-level with --load-level\n"},
        {pi50With({"--resistors=68,220,68", "--load-level=1m"}),
         "mirdanox calc: --resistors and --load-level: contradictory, two ways of fixing the attenuation; give one "
         "of --attenuation, --minimum-loss, --resistors or --source-level with --load-level\n"},
        {{"pad", "pi", "--load=50", "--attenuation=20"},
         "mirdanox calc: --source: missing; it takes an impedance from 1.000 Ω to 10.00 kΩ, such as 50, 4k7, 0M1, "
         "1E5 or 4,7k\n"},
        {{"pad", "pi", "--source=10.01k", "--load=50", "--attenuation=20"},
         "mirdanox calc: --source: accepts an impedance from 1.000 Ω to 10.00 kΩ, such as 50, 4k7, 0M1, 1E5 or "
         "4,7k\n"},
        {{"pad", "pi", "--source=50", "--load=75", "--attenuation=3"},
         "mirdanox calc: --attenuation: accepts an attenuation from 5.723 dB to 126.0 dB, such as 20, 6.5 or 6,5\n"},
        {pi50With({"--attenuation=twenty"}),
         "mirdanox calc: --attenuation: accepts an attenuation from 0.001 dB to 126.0 dB, such as 20, 6.5 or 6,5\n"},
        {pi50With({"--attenuation=126.1"}),
         "mirdanox calc: --attenuation: accepts an attenuation from 0.001 dB to 126.0 dB, such as 20, 6.5 or 6,5\n"},
        {pi50With({"--attenuation=1E99999"}),
         "mirdanox calc: --attenuation: accepts an attenuation from 0.001 dB to 126.0 dB, such as 20, 6.5 or 6,5\n"},
        {pi50With({"--attenuation=20", "--attenuation=30"}), "mirdanox calc: --attenuation: given twice\n"},
        {pi50With({"--attenuation"}), "mirdanox calc: --attenuation: needs a value, as --attenuation=VALUE\n"},
        // A next argument that starts with "--" is the next option, not the value, whatever it is.
        {{"pad", "pi", "--impedance", "--attenuation=10"},
         "mirdanox calc: --impedance: needs a value, as --impedance=VALUE\n"},
        {pi50With({"--attenuation", "--minimum-loss"}),
         "mirdanox calc: --attenuation: needs a value, as --attenuation=VALUE\n"},
        {pi50With({"--attenuation", "--"}), "mirdanox calc: --attenuation: needs a value, as --attenuation=VALUE\n"},
        {{"nearest", "5000", "--series", "--format=json"},
         "mirdanox calc: --series: needs a value, as --series=VALUE\n"},
        {pi50With({"--minimum-loss=1"}), "mirdanox calc: --minimum-loss: takes no value\n"},
        {pi50With({"--atten=20"}),
         "mirdanox calc pad: unknown option --atten; it takes --source, --load, --impedance, --attenuation, "
         "--minimum-loss, --resistors, --source-level, --load-level, --levels, --source-power, --series, --stock, "
         "--pair, "
         "--parts, --tolerance, --frequency, --from-frequency, --to-frequency, --points, --spacing, --lead-inductance, "
         "--shunt-capacitance, --stress, --package, --package-table, --ambient, --margin, --load-vswr, "
         "--load-return-loss, --strays, --tcr, --format\n"},
        {pi50With({"--source-level=1"}),
         "mirdanox calc: --load-level: missing; it takes a power from 250.0 fW to 999.0 mW, such as 1, 100m, 2,5 or "
         "1E-3\n"},
        {pi50With({"--source-level=1", "--load-level=1"}),
         "mirdanox calc: --load-level: accepts a power from 250.0 fW to 999.0 mW, such as 1, 100m, 2,5 or 1E-3\n"},
        {pi50With({"--levels=V", "--source-level=1k", "--load-level=1"}),
         "mirdanox calc: --source-level: accepts a voltage from 223.6 mV to 707.1 V, such as 10, 707m or 1E-2\n"},
        {pi50With({"--levels=A", "--source-level=1", "--load-level=1m"}),
         "mirdanox calc: --levels: accepts W (levels in watts) or V (levels in volts)\n"},
        {pi50With({"--levels=V", "--attenuation=20"}),
         "mirdanox calc: --levels: applies only to --source-level and --load-level\n"},
        {pi50With({"--source-power=2", "--source-level=1", "--load-level=1m"}),
         "mirdanox calc: --source-power and --source-level: contradictory; the source level is the source's "
         "power\n"},
        {pi50With({"--resistors=68,220"}),
         "mirdanox calc: --resistors: accepts three resistances R1,R2,R3 from 5.000 mΩ to 50.00 MΩ (a point or a "
         "prefix letter as the decimal point, such as 61.11,247.5,61.11)\n"},
        {pi50With({"--resistors=68,220,0"}),
         "mirdanox calc: --resistors: accepts three resistances R1,R2,R3 each from 5.000 mΩ to 50.00 MΩ, such as "
         "50, 4k7, 0M1, 1E5 or 4,7k\n"},
        {pi50With({"--attenuation=20", "--series=E7"}),
         "mirdanox calc: --series: accepts E3, E6, E12, E24, E48, E96 or E192\n"},
        {pi50With({"--attenuation=20", "--pair"}),
         "mirdanox calc: --pair: needs --series, the series to take values from, or --stock, the parts on hand\n"},
        {pi50With({"--attenuation=20", "--tolerance=0"}),
         "mirdanox calc: --tolerance: accepts a tolerance in per cent from 0.001 to 50, such as 1 or 0.1\n"},
        {pi50With({"--attenuation=20", "--format=xml"}),
         "mirdanox calc: --format: accepts text, json, csv, spice, touchstone or svg\n"},
        {{"table", "pi", "--source=50", "--load=50", "--from=10", "--to=5", "--step=1"},
         "mirdanox calc: --to: accepts an attenuation not below --from\n"},
        {{"table", "pi", "--source=50", "--load=50", "--from=1", "--to=5", "--step=0"},
         "mirdanox calc: --step: accepts a step from 0.001 dB to 126.0 dB, such as 20, 6.5 or 6,5\n"},
        {{"parallel", "100"},
         "mirdanox calc parallel: the resistors: accepts 2 to 8 resistances from 100.0 µΩ to 10.00 GΩ, such as 50, "
         "4k7, 0M1, 1E5 or 4,7k\n"},
        {{"parallel", "100", "100", "--format=csv"}, "mirdanox calc: --format: accepts text or json\n"},
        {{"second-resistor", "--target=100", "--ra=100"},
         "mirdanox calc: --ra: accepts a resistance from 100.1 Ω to 10.01 GΩ, such as 50, 4k7, 0M1, 1E5 or 4,7k\n"},
        {{"nearest", "1\n2"},
         "mirdanox calc nearest: the value: accepts a resistance from 100.0 µΩ to 10.00 GΩ, such as 50, 4k7, 0M1, "
         "1E5 or 4,7k\n"},
        // The pads beyond the screens' and the splitter.
        {{"pad", "bridged-tee", "--source=50", "--load=75", "--attenuation=20"},
         "mirdanox calc pad bridged-tee: --source and --load differ; the bridged Tee is for equal impedances only, "
         "as --impedance=Z\n"},
        {{"pad", "bridged-tee", "--impedance=50", "--minimum-loss"},
         "mirdanox calc: --minimum-loss: the bridged Tee takes --attenuation\n"},
        {{"pad", "bridged-tee", "--impedance=50", "--load=50", "--attenuation=20"},
         "mirdanox calc: --impedance and --load: contradictory; --impedance is both the source and the load\n"},
        {{"pad", "bridged-tee", "--impedance=50"},
         "mirdanox calc: --attenuation: missing; it takes an attenuation from 0.001 dB to 126.0 dB, such as 20, 6.5 "
         "or 6,5\n"},
        {{"pad", "h-pad", "--source=50", "--load=75", "--attenuation=5"},
         "mirdanox calc: --attenuation: accepts an attenuation from 5.723 dB to 126.0 dB, such as 20, 6.5 or 6,5\n"},
        {{"pad", "h-pad", "--impedance=600", "--resistors=1,2,3"},
         "mirdanox calc: --resistors: applies only to the pi, tee and balanced pads\n"},
        {{"pad", "l-pad", "--source=50", "--load=50"},
         "mirdanox calc pad l-pad: --source and --load are equal; an L-pad matches unequal impedances\n"},
        {{"pad", "l-pad", "--source=50", "--load=75", "--attenuation=10"},
         "mirdanox calc: --attenuation: the L-pad's loss is fixed by its impedances, the least that matches them\n"},
        {{"splitter", "--impedance=50", "--ways=17"},
         "mirdanox calc: --ways: accepts a whole number of outputs from 2 to 16\n"},
        {{"splitter", "--impedance=50", "--ways=2.5"},
         "mirdanox calc: --ways: accepts a whole number of outputs from 2 to 16\n"},
        {{"splitter", "--ways=4"},
         "mirdanox calc: --impedance: missing; it takes an impedance from 1.000 Ω to 10.00 kΩ, such as 50, 4k7, "
         "0M1, 1E5 or 4,7k\n"},
        {{"splitter", "4", "--impedance=50"},
         "mirdanox calc splitter: takes options only: --impedance, --ways, --source-power, --series, --stock, --pair, "
         "--parts, --tolerance, --frequency, --from-frequency, --to-frequency, --points, --spacing, --lead-inductance, "
         "--shunt-capacitance, --stress, --package, --package-table, --ambient, --margin, --load-vswr, "
         "--load-return-loss, --strays, --tcr, --format\n"},
        // A mismatched load.
        {pi50With({"--attenuation=20", "--load-vswr=2", "--load-return-loss=10"}),
         "mirdanox calc: --load-vswr and --load-return-loss: contradictory, two ways of giving the load's mismatch; "
         "give one\n"},
        {pi50With({"--attenuation=20", "--load-vswr=0.5"}),
         "mirdanox calc: --load-vswr: accepts a VSWR from 1 to 100, such as 2, 1.5 or 1.5:1\n"},
        {{"splitter", "--impedance=50", "--load-vswr=2:"},
         "mirdanox calc: --load-vswr: accepts a VSWR from 1 to 100, such as 2, 1.5 or 1.5:1\n"},
        {{"pad", "l-pad", "--source=50", "--load=75", "--load-return-loss=0"},
         "mirdanox calc: --load-return-loss: accepts a return loss from 0.1 to 100 dB, such as 10, 20dB or 9,5\n"},
        {pi50With({"--attenuation=20", "--load-return-loss=100.1"}),
         "mirdanox calc: --load-return-loss: accepts a return loss from 0.1 to 100 dB, such as 10, 20dB or 9,5\n"},
        // Frequencies and strays.
        {pi50With({"--attenuation=20", "--shunt-capacitance=0.3p"}),
         "mirdanox calc: --shunt-capacitance: needs --frequency, or --from-frequency and --to-frequency\n"},
        {pi50With({"--attenuation=20", "--frequency=0"}),
         "mirdanox calc: --frequency: accepts a frequency in hertz from 1 to 100G, such as 100M, 1.5G, 1E8 or "
         "145,5M\n"},
        {pi50With({"--attenuation=20", "--frequency=200G"}),
         "mirdanox calc: --frequency: accepts a frequency in hertz from 1 to 100G, such as 100M, 1.5G, 1E8 or "
         "145,5M\n"},
        {pi50With({"--attenuation=20", "--frequency=1M", "--to-frequency=2M"}),
         "mirdanox calc: --frequency and --from-frequency: contradictory; give one frequency or a sweep from "
         "--from-frequency to --to-frequency in --points steps\n"},
        {pi50With({"--attenuation=20", "--to-frequency=2M"}),
         "mirdanox calc: --from-frequency: missing; a sweep needs --frequency, or --from-frequency and "
         "--to-frequency\n"},
        {pi50With({"--attenuation=20", "--from-frequency=2M", "--to-frequency=1M"}),
         "mirdanox calc: --to-frequency: accepts a frequency above --from-frequency\n"},
        {pi50With({"--attenuation=20", "--from-frequency=1M", "--to-frequency=2M", "--points=1"}),
         "mirdanox calc: --points: accepts a whole number of frequencies from 2 to 10001, such as 11\n"},
        {pi50With({"--attenuation=20", "--from-frequency=1M", "--to-frequency=2M", "--points=1e3"}),
         "mirdanox calc: --points: accepts a whole number of frequencies from 2 to 10001, such as 11\n"},
        {pi50With({"--attenuation=20", "--frequency=1M", "--lead-inductance=-1n"}),
         "mirdanox calc: --lead-inductance: accepts an inductance in henries from 0 to 10u, such as 5n, 0.5n or 0\n"},
        {pi50With({"--attenuation=20", "--frequency=1M", "--shunt-capacitance=2n"}),
         "mirdanox calc: --shunt-capacitance: accepts a capacitance in farads from 0 to 1n, such as 0.3p, 300f or "
         "0\n"},
        {{"table", "pi", "--source=50", "--load=50", "--from=1", "--to=5", "--step=1", "--frequency=1M"},
         "mirdanox calc table: unknown option --frequency; it takes --source, --load, --impedance, --from, --to, "
         "--step, --source-power, --series, --stock, --pair, --parts, --tolerance, --stress, --package, "
         "--package-table, "
         "--ambient, --margin, --tcr, --format\n"},
        {{"nearest", "100", "--form\x1b[2J=json"},
         "mirdanox calc nearest: unknown option --form?[2J; it takes --series, --format\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CalcRun run = runCalcCommand(c.arguments);
        EXPECT_EQ(run.status, 64);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message);
    }
}

// The habits of a Unix command: a value as the next argument, keywords in any case, help for
// every command and the version.
TEST(CalcCommandLine, UnixHabits) {
    const CalcRun joined =
        runCalcCommand({"pad", "pi", "--impedance=50", "--source-level=-10dBW", "--load-level=1m", "--format=json"});
    ASSERT_EQ(joined.status, 0) << joined.err;
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    const Case cases[] = {
        {{"pad", "pi", "--impedance", "50", "--source-level", "-10dBW", "--load-level", "1m", "--format", "json"},
         joined.out},
        {{"PAD", "Pi", "--impedance=50", "--source-level=-10dBW", "--load-level=1m", "--format=JSON"}, joined.out},
        {{"nearest", "5000", "--series", "e12", "--format", "Json"}, "{\"ohms\":4700,\"series\":\"E12\"}\n"},
        {{"--help"}, calc::calcHelpText()},
        {{"-h"}, calc::calcHelpText()},
        {{"pad", "--help"}, calc::calcHelpText()},
        {{"table", "pi", "-h"}, calc::calcHelpText()},
        {{"second-resistor", "--target=1", "--help"}, calc::calcHelpText()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
        const CalcRun run = runCalcCommand(c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
    // An option that takes a value and is the last argument still needs one.
    EXPECT_EQ(runCalcCommand({"pad", "pi", "--impedance=50", "--attenuation"}).err,
              "mirdanox calc: --attenuation: needs a value, as --attenuation=VALUE\n");
}

// A write that fails is a failure said on standard error, for a design and for the help alike.
TEST(CalcCommandLine, FailedWriteIsReported) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"pad", "pi", "--impedance=50", "--attenuation=6"}, {"--help"}, {"--version"}}) {
        SCOPED_TRACE(arguments[0]);
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        char* errText = nullptr;
        size_t errSize = 0;
        std::FILE* err = open_memstream(&errText, &errSize);
        const int status = calc::runCalc(arguments, full, err);
        std::fclose(err);
        std::fclose(full);
        const std::string message(errText, errSize);
        std::free(errText);
        EXPECT_EQ(status, 74);
        EXPECT_TRUE(message.starts_with("mirdanox calc: the output could not be written: ")) << message;
    }
}

// Through the program itself: `calc` first selects the command line calculations; anywhere else
// the word is a colour parameter as before.
TEST(CalcCommandLine, CalcFirstSelectsTheCalculations) {
    auto run = [](const std::string& arguments) {
        std::string output;
        std::FILE* pipe = popen((std::string(MIRDANOX_BINARY) + " " + arguments + " 2>/dev/null").c_str(), "r");
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        const int status = pclose(pipe);
        return std::pair{WEXITSTATUS(status), output};
    };
    auto [status, out] = run("calc pad pi --source=50 --load=50 --attenuation=20 --format=csv");
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(out.starts_with("pad,source_ohms,load_ohms,attenuation_db,")) << out;
    auto [badStatus, badOut] = run("calc pad pi --source=50");
    EXPECT_EQ(badStatus, 64);
    EXPECT_EQ(badOut, "");
    auto [colourStatus, colourOut] = run("--frontend=headless --keys=8 calc");
    EXPECT_EQ(colourStatus, 0);
    auto [helpStatus, helpOut] = run("calc --help");
    EXPECT_EQ(helpStatus, 0);
    EXPECT_TRUE(helpOut.starts_with("usage: mirdanox calc pad")) << helpOut;
    // The program's own help names calc; -h is help, not a colour number; help and version
    // into a full disc fail.
    auto [programHelpStatus, programHelp] = run("-h");
    EXPECT_EQ(programHelpStatus, 0);
    EXPECT_NE(programHelp.find("\n       mirdanox calc "), std::string::npos) << programHelp;
    auto [versionStatus, version] = run("calc --version");
    EXPECT_EQ(versionStatus, 0);
    EXPECT_TRUE(version.starts_with("mirdanox ")) << version;
    EXPECT_EQ(version, run("--version").second);
    for (const char* printing : {"--help", "-h", "--version", "calc --version"})
        EXPECT_EQ(run(std::string(printing) + " >/dev/full").first, 74) << printing;
}

}  // namespace
