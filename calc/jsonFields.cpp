// The pieces every JSON report is written from.
#include "calc/jsonFields.h"

#include "calc/padOutput.h"

namespace calc {

// Appends JSON members to a growing string, each with a trailing comma, so that no writer needs to
// know whether another member follows. `close` removes the comma before the bracket and puts one
// after it for the next sibling. Names are written without escaping and so must need none.
void key(const char* name, std::string& out) {
    out += '"';
    out += name;
    out += "\":";
}

void field(const char* name, double value, std::string& out) {
    key(name, out);
    appendNumber(value, out);
    out += ',';
}

// Ends an object or array whose last member left a comma.
void close(char bracket, std::string& out) {
    // An object without members ends in its opening bracket, so nothing is removed and "{" becomes
    // "{}". The string must not be empty here.
    if (out.back() == ',') out.pop_back();
    out += bracket;
    out += ',';
}

void portObject(const char* name, const PortFigures& port, std::string& out) {
    key(name, out);
    out += '{';
    field("impedance_ohms", port.impedanceOhms, out);
    field("rho", port.match.rho, out);
    field("vswr", port.match.vswr, out);
    field("return_loss_db", port.match.returnLossDb, out);
    field("angle_deg", port.angleDeg, out);
    close('}', out);
}

const char* connectionName(Connection connection) {
    switch (connection) {
    case Connection::parallel: return "parallel";
    case Connection::series: return "series";
    case Connection::single: break;
    }
    return "single";
}

void partObject(const char* name, const RealisedResistor& part, std::string& out) {
    key(name, out);
    out += "{\"values\":[";
    appendNumber(static_cast<double>(part.first), out);
    // A single resistor gives a list of one value; its `second` is not written.
    if (part.connection != Connection::single) {
        out += ',';
        appendNumber(static_cast<double>(part.second), out);
    }
    out += "],\"connection\":\"";
    out += connectionName(part.connection);
    out += "\"},";
}

// Closes its own object, so the caller can go straight on with the next member.
void toleranceObject(const ToleranceRange& range, std::string& out) {
    key("tolerance", out);
    out += '{';
    field("percent", range.percent, out);
    field("attenuation_db_min", range.attenuationDbMin, out);
    field("attenuation_db_max", range.attenuationDbMax, out);
    field("input_return_loss_db_min", range.inputReturnLossDbMin, out);
    field("output_return_loss_db_min", range.outputReturnLossDbMin, out);
    field("input_vswr_max", range.inputVswrMax, out);
    field("output_vswr_max", range.outputVswrMax, out);
    close('}', out);
}

}  // namespace calc
