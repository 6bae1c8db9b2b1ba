// The help of the calc commands.
#include "calc/runCalc.h"

namespace calc {

// Gives the whole help of the calc commands as one string: the compiler joins the adjacent
// literals, so each line carries its own \n. The text lives in static storage, so a caller may
// keep the pointer and must not free it.
const char* calcHelpText() {
    // Written by hand and not built from calcCommandOptions(), so a changed option, form or
    // default reaches the help only when it is edited here too. The text holds bare percent signs,
    // as in "5 % or 1 %", and must be printed as data, never passed as a printf format. The
    // characters …, µ and ± are not ASCII. Continuation lines are indented with blanks to line up
    // under the options, which relies on a fixed-width display. The exit statuses 64, 70 and 74
    // are those sysexits.h names for usage, internal software and input/output errors.
    return "usage: mirdanox calc pad pi|tee|balanced --source=Z --load=Z\n"
           "                (--attenuation=DB | --minimum-loss | --resistors=R1,R2,R3 |\n"
           "                 --source-level=X --load-level=Y [--levels=W|V])\n"
           "                [--source-power=W] [--series=E12|E24|E48|E96|E192 [--pair]]\n"
           "                [--tolerance=PERCENT] [--format=text|json|csv|spice]\n"
           "       mirdanox calc table pi|tee|balanced --source=Z --load=Z --from=DB --to=DB --step=DB\n"
           "                [--source-power=W] [--series=… [--pair]] [--tolerance=PERCENT]\n"
           "                [--format=text|json|csv|spice]\n"
           "       mirdanox calc parallel R1 R2 [R3 … R8] [--format=text|json]\n"
           "       mirdanox calc second-resistor --target=RX (--ra=RA | --series=…) [--format=text|json]\n"
           "       mirdanox calc nearest VALUE [--series=E12|E24|E48|E96|E192] [--format=text|json]\n"
           "\n"
           "Values take the forms of the entry fields (50, 4k7, 0M1, 1E5, 4,7k, prefixes a f p n u/µ m k\n"
           "M G) and their limits. The pad is designed as the pad screen designs it: --attenuation\n"
           "(at least the minimum loss of the two impedances), --minimum-loss, the analysis of given\n"
           "--resistors (R1,R2,R3; the balanced pad's R4 equals R2), or a level design from the\n"
           "source and load levels in watts or, with --levels=V, in volts. The source has 1 W\n"
           "available unless --source-power says otherwise.\n"
           "\n"
           "--series builds the pad from standard values chosen together for the closest attenuation\n"
           "and match; --pair allows two values in parallel or in series for each resistor.\n"
           "--tolerance gives the worst case with every resistor anywhere within ±PERCENT.\n"
           "--format=spice writes a netlist with an .op line for a circuit simulator.\n"
           "\n"
           "second-resistor gives RB that in parallel with RA makes RX; with --series the best pair of\n"
           "standard values (RA the nearest to --ra when given). nearest gives the closest 5 % or 1 %\n"
           "value as the screens' preferred-value key does, or the nearest of a series.\n"
           "\n"
           "Exit status: 0 done, 64 a usage error (one line on standard error), 70 an arithmetic\n"
           "fault, 74 the output could not be written.\n";
}

}  // namespace calc
