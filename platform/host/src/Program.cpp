// zovhost: loads a component the way the framework's kernel does and acts as its client.
// The main job asks a standard beam shape for its section properties; other forms print a
// table for every standard shape or what the component tells about itself (see --help).
#include "Program.h"

#include <strings.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ShapeCatalogue.h"
#include "ZOV/Host/ComponentHost.h"
#include "ZOV/PersistenceFW/CAEData/IDynamicPersistentObjectInterface.h"
#include "ZOV/QOB/IQOBBarBehaviorPropertyInterface.h"
#include "ZOV/QOB/IQOBBeamShapeStandardInterface.h"
#include "ZOV/QOB/IQOBBeamShapeStandardManagerInterface.h"
#include "ZOV/QOB/IQOBCoreAccessorInterface.h"
#include "ZOV/QOB/IQOBObjectFactoryInterface.h"
#include "ZOV/QOB/IQOBObjectManagerInterface.h"
#include "ZOV/QOB/IQOBObjectServiceInterface.h"
#include "ZOV/QOB/ObjectModel.h"
#include "ZOV/QOB/Testing.h"
#include "ZOV/StringUtility.h"
#include "ZOV/Util/Units/ZOVIUnitsInterface.h"
#include "ZOV/ZOVException.h"

namespace {

using ZOV::Util::Units::FloatValue;
using ZOV::Util::Units::FloatValuePair;
using StandardShapePtr = ZOV::ZOVSmartPointer<ZOV::QOB::IQOBBeamShapeStandardInterface>;

// ---- the standard shapes as a client knows them ------------------------------------------

// By shape number.
constexpr const char* kShapeNames[] = {
    "ROD", "TUBE", "TUBE2", "L", "I",     "CHAN", "T",    "BOX",  "BAR", "CROSS", "H",
    "T1",  "I1",   "CHAN1", "Z", "CHAN2", "T2",   "BOX1", "HEXA", "HAT", "HAT1",  "DBOX",
};
// Taken from the name table, so the number check, the help's list and the table form follow when a
// name is added. A name's place in that table is its shape number.
constexpr int32_t kShapeCount = static_cast<int32_t>(std::size(kShapeNames));
constexpr int32_t kDefaultShape = 4;  // an I section

// Negative numbers do reach this test, since the command line accepts any 32-bit integer as a
// shape.
bool isStandardShape(int32_t number) {
    return number >= 0 && number < kShapeCount;
}
// Gives a printable text for numbers outside the table too, so callers can pass the result
// straight to printf.
const char* shapeNameOf(int32_t number) {
    return isStandardShape(number) ? kShapeNames[number] : "not a standard shape";
}
// The engine's catalogue row of a shape number (null outside the library).
const stdshape::StandardShape* catalogueRowOf(int32_t number) {
    // The row is found by name, so the catalogue's own order need not match the shape numbers.
    return isStandardShape(number) ? stdshape::standardShapeNamed(kShapeNames[number]) : nullptr;
}
// The example dimensions of a shape number (those of --table), as the catalogue has them.
std::vector<double> exampleOf(int32_t number) {
    // An unknown number gives an empty list, and the request then goes to the component without
    // dimensions. From a known row the first `dims` values are taken.
    const stdshape::StandardShape* row = catalogueRowOf(number);
    if (row == nullptr) return {};
    return std::vector<double>(row->example.begin(), row->example.begin() + row->dims);
}

// ---- command line ------------------------------------------------------------------------

// The component an installed program finds beside its libraries (the install puts it
// there); the one of its build otherwise.
std::string defaultComponent() {
    // The calls with an error code do not throw: if the link cannot be read or the installed file
    // is not there, the build's component is used.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // The path is relative to the program's real place, not to the current directory or to how
        // the program was called.
        const std::filesystem::path installed = program.parent_path() / ORVANE_INSTALLED_COMPONENT;
        if (std::filesystem::exists(installed, error)) return installed.lexically_normal().string();
    }
    return ORVANE_DEFAULT_COMPONENT;
}

// What one run does. Help is answered before a component is loaded; the other three need one.
enum class Form { Properties, Table, Info, Help };

// The command line after parsing. An empty unitSystem leaves the model's units as they are, and
// empty dimensions mean the shape's example, which is not the same as a list without values.
struct Options {
    Form form = Form::Properties;
    std::string component = defaultComponent();
    bool json = false;
    std::optional<int8_t> unitSystem;  // the model's unit system, when given
    int32_t shapeType = kDefaultShape;
    std::optional<std::vector<double>> dimensions;  // the shape's example when not given
};

// The text is a printf format whose one conversion takes the default component path, so a percent
// sign added to it must be doubled. The shape list after it comes from the name table and the
// catalogue.
void printHelp() {
    std::printf(
        "usage: zovhost [--component PATH] [--units SYSTEM] [--json] [SHAPE [DIM1 DIM2 ...]]\n"
        "       zovhost [--component PATH] [--units SYSTEM] [--json] --table\n"
        "       zovhost [--component PATH] --info\n"
        "       zovhost --help\n"
        "\n"
        "Loads a component library as the framework's kernel does (dlopen, ZOV_Comp_Init,\n"
        "the published factory, createServiceObject), with the object model's object factory\n"
        "published as \"ZOV.QOB.QOBCore\", and acts as the component's client.\n"
        "\n"
        "Section properties (the main job, the first form): in a new model, creates a standard\n"
        "beam shape through the \"Property::BeamShapeStandard\" manager, sets its ShapeType\n"
        "and ShapeDimensions, asks it for its section properties (getAreaGeomProperties) and\n"
        "prints them under the names of the interface's outputs with their values in the\n"
        "model's units and their unit words: area, areaMoment1, areaMoment2, areaProduct,\n"
        "torsionConstant, geometricCenterLoc, shearCenterLoc (pairs: first, second\n"
        "coordinate), anglePrincipalAxis (radians), shearStiffnessFactorInPlane1,\n"
        "shearStiffnessFactorInPlane2 (plain numbers), torsionalStressCoefficient.\n"
        "  SHAPE   a shape name (case does not matter) or a shape number; without it an I\n"
        "          section, 10 deep with 6-wide flanges 0.8 thick and a 0.5 web:\n"
        "          I 10 6 6 0.5 0.8 0.8\n"
        "  DIMk    the shape's dimensions DIM1, DIM2, ... in the model's units; without them\n"
        "          the example dimensions of the shape (those of --table), in the model's\n"
        "          units too. The shape takes its dimensions as plain millimetres: each is\n"
        "          converted from the model's units into millimetres through the units\n"
        "          interface before it is set. Any number is taken (the component judges it).\n"
        "  A request the component refuses (an unknown shape number, dimensions that fail the\n"
        "  shape's checks) prints the exception's type, code and text, then the engine's own\n"
        "  report of the failure: the reports of the section module and the toolkit, and for\n"
        "  a code of the shape's checks, which check of the shape's catalogue row failed; the\n"
        "  exit status is 1.\n"
        "\n"
        "Table (--table): the same request for all 22 standard shapes at their example\n"
        "dimensions, one row each (angle in degrees); the exit status is 1 if any failed.\n"
        "\n"
        "Component information (--info): every key of the component-information table\n"
        "(\"VersionNumbers\" and those that \"?\" lists), the name of the service it builds\n"
        "and, for an object-model service, the type names of the managers it registered, in\n"
        "their order; then, in a new model, a bar behaviour created through the\n"
        "\"Property::BarBehavior\" manager, its first moment of inertia\n"
        "(\"AreaMomentofInertiaInPlane1\") set through the object interface, read back and\n"
        "printed.\n"
        "\n"
        "  --component PATH  the component library (default: %s)\n"
        "  --units SYSTEM    the model's unit system: mm (SI-millimetre, the default), m\n"
        "                    (SI-metre) or inch\n"
        "  --json            one JSON object instead of the text: the outputs by name (pairs\n"
        "                    as two-element arrays), \"unitWords\" (hexadecimal texts), the\n"
        "                    shape, the unit system; a failure as {\"error\": {\"type\",\n"
        "                    \"code\", \"text\", \"engine\": [reports], \"check\"}}; with\n"
        "                    --table {\"unitSystem\", \"shapes\": [...]}.\n"
        "                    What the component itself writes to standard output goes to\n"
        "                    standard error instead.\n"
        "  --help            this text\n"
        "\n"
        "Shapes (number name: example dimensions):\n",
        defaultComponent().c_str());
    for (int32_t n = 0; n < kShapeCount; ++n) {
        std::printf("  %2d %-5s:", n, kShapeNames[n]);
        for (double d : exampleOf(n)) std::printf(" %g", d);
        std::printf("\n");
    }
}

// Exit status 2 sets a wrong command line apart from status 1, a failed request or run. The
// parsers rely on this not returning: they have no return statement after it.
[[noreturn]] void usageError(const std::string& message) {
    std::fprintf(stderr, "zovhost: %s (see --help)\n", message.c_str());
    std::exit(2);
}

// A number as strtod reads it, tiny ones included (1e-308 and 4.9e-324 are the subnormal
// numbers they are, which strtod flags with ERANGE); none for text that is not a number,
// and none (with `overflow` set) for one beyond the doubles.
std::optional<double> parseNumber(const std::string& text, bool* overflow = nullptr) {
    // Needed because strtod stops at the start of an empty text, which is also its end, so the
    // test below would pass and give 0.
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "10mm" is no number. Forms that strtod knows, such as "inf"
    // or "0x10", do pass.
    if (end != text.c_str() + text.size()) return std::nullopt;
    // ERANGE is set for results too large and too small. 1e999 comes back infinite and is refused,
    // while a tiny value is returned as strtod rounded it. A plain "inf" does not set ERANGE and
    // is taken.
    if (errno == ERANGE && std::isinf(value)) {
        if (overflow != nullptr) *overflow = true;
        return std::nullopt;
    }
    return value;
}

// A shape number (any 32-bit integer: the component judges it) or a name.
int32_t parseShape(const std::string& text) {
    // A number is tried first and then a name, so "3" and "l" both give shape 3, and "99" passes
    // on to the component. The program ends here for a text that is neither.
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    // Text with something after the digits, or empty text, is not a number and falls through to
    // the names.
    if (!text.empty() && end == text.c_str() + text.size()) {
        // long long is wider than the result, so 2147483648 is still read correctly and refused
        // here rather than cut to 32 bits.
        if (errno == ERANGE || number < INT32_MIN || number > INT32_MAX) {
            usageError("shape number out of range: " + text);
        }
        return static_cast<int32_t>(number);
    }
    for (int32_t n = 0; n < kShapeCount; ++n) {
        // Whole names are compared, so "i" finds I (4) and "i1" finds I1 (12).
        if (strcasecmp(text.c_str(), kShapeNames[n]) == 0) return n;
    }
    usageError("unknown shape '" + text + "'");
}

// The numbers returned are the unit system codes that setModelUnitSystem takes and that unitLabel
// tests for. An unknown word ends the program.
int8_t parseUnitSystem(const std::string& text) {
    if (text == "mm" || text == "SI-millimetre" || text == "3") return 3;
    if (text == "m" || text == "SI-metre" || text == "2") return 2;
    if (text == "inch" || text == "in" || text == "4") return 4;
    usageError("unknown unit system '" + text + "' (mm, m or inch)");
}

// Options and shape arguments may be mixed in any order. They are collected first and checked
// together after the loop, and a repeated option overrides the earlier one.
Options parseOptions(int argc, char** argv) {
    Options o;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Returns at once, so arguments after --help are not looked at; a wrong one before it
            // has already ended the program.
            o.form = Form::Help;
            return o;
        }
        if (arg == "--component" || arg == "--units") {
            if (i + 1 >= argc) usageError(arg + " needs a value");
            // The next argument is taken as the value even when it starts with a dash, and the
            // loop skips it.
            const std::string value = argv[++i];
            if (arg == "--component") {
                o.component = value;
            } else {
                o.unitSystem = parseUnitSystem(value);
            }
        } else if (arg == "--json") {
            o.json = true;
        } else if (arg == "--table") {
            o.form = Form::Table;
        } else if (arg == "--info") {
            o.form = Form::Info;
        } else if (bool overflow = false;
                   arg.size() > 1 && arg[0] == '-' && !parseNumber(arg, &overflow) && !overflow) {
            // A leading dash may also belong to a negative dimension. "-5" is a number and
            // "-1e999" an overflowing one, so both go to the positional arguments, where the
            // second gets the message about the doubles. A dash alone goes there too.
            usageError("unknown option '" + arg + "'");
        } else {
            positional.push_back(arg);
        }
    }
    // Can be judged only here, since the shape may stand before --table or --info.
    if (o.form != Form::Properties && !positional.empty()) {
        usageError("--table and --info take no shape");
    }
    if (o.form == Form::Info && (o.json || o.unitSystem))
        usageError("--info takes no --json or --units");
    if (!positional.empty()) {
        o.shapeType = parseShape(positional[0]);
        // A shape without numbers leaves the dimensions empty, which selects its example. How many
        // are given is not checked here; the component gets them as they are.
        if (positional.size() > 1) {
            std::vector<double> dims;
            for (std::size_t k = 1; k < positional.size(); ++k) {
                bool overflow = false;
                const std::optional<double> d = parseNumber(positional[k], &overflow);
                if (!d) {
                    // Position 0 is the shape, so the index k is also the number of the dimension,
                    // DIM1 being k = 1.
                    usageError("dimension " + std::to_string(k) +
                               (overflow ? " is beyond the doubles: " : " is not a number: ") +
                               positional[k]);
                }
                dims.push_back(*d);
            }
            o.dimensions = dims;
        }
    }
    return o;
}

// ---- section properties ------------------------------------------------------------------

struct SectionProperties {
    // The outputs of one getAreaGeomProperties call. A FloatValue has a number and its unit word;
    // the two shear factors are plain numbers without one.
    FloatValue area, areaMoment1, areaMoment2, areaProduct, torsionConstant;
    FloatValuePair geometricCenterLoc{}, shearCenterLoc{};
    FloatValue anglePrincipalAxis;
    double shearStiffnessFactorInPlane1 = 0.0;
    double shearStiffnessFactorInPlane2 = 0.0;
    FloatValue torsionalStressCoefficient;
};

// What the engine reported of a refused request: each of the toolkit's error reports that
// the component printed meanwhile, as one line ("vis_BeamSectProps: ierr= 7
// SYS_ERROR_COMPUTE: Quality tesselation"), and, for a code of a shape's checks, the check
// of the shape's catalogue row that gave it.
struct EngineReport {
    std::vector<std::string> reports;
    // Stays empty when the shape has no catalogue row, when too few dimensions were set, or when
    // the lookup names no check for the code.
    std::string check;
};

// Made from the component's exception in Client::request, which adds the engine part once the
// captured output has been split.
struct Failure {
    std::string type;
    int32_t code = 0;
    std::string text;
    EngineReport engine;
};

// After Client::request returns, exactly one of properties and failure is set. The printing
// functions test failure first and read properties only when there is none.
struct Request {
    int32_t shapeType = 0;
    std::vector<double> dimensions;   // in the model's units, as given
    std::vector<double> millimetres;  // as set, converted into millimetres
    std::optional<SectionProperties> properties;
    std::optional<Failure> failure;
    std::string componentOutput;  // what the component wrote meanwhile, its reports aside
};

// Splits what the component wrote into the toolkit's error reports, each one line, and the
// rest. A report is the blank line, "NAME: ierr= CODE", the message-table line for codes 1
// to 13 ("SYS_ERROR_... text", of which the name is kept) and the detail when there is one.
void splitReports(const std::string& written, std::vector<std::string>& reports,
                  std::string& rest) {
    std::vector<std::string> lines;
    // Cuts at the newlines, so "a\n\nb\n" gives "a", "" and "b". A last line without a newline is
    // kept, because the missing position is replaced by the text's size.
    for (std::size_t start = 0; start < written.size();) {
        const std::size_t end = std::min(written.find('\n', start), written.size());
        lines.push_back(written.substr(start, end - start));
        start = end + 1;
    }
    const auto isReport = [](const std::string& line) {
        // The searched text has 8 characters, so at + 8 is where the code starts. In "NAME: ierr=
        // 7" it is found at 4 and the code is at 12. A name must stand before it, and after it
        // only digits or minus signs.
        const std::size_t at = line.find(": ierr= ");
        return at != std::string::npos && at > 0 && at + 8 < line.size() &&
               line.find_first_not_of("-0123456789", at + 8) == std::string::npos;
    };
    std::vector<std::string> others;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!isReport(lines[i])) {
            others.push_back(lines[i]);
            continue;
        }
        // The blank line that opens a report was already stored as other output, so it is taken
        // back. One is removed; further blank lines belong to the component's own text.
        if (!others.empty() && others.back().empty()) others.pop_back();  // its blank line
        std::string report = lines[i];
        if (i + 1 < lines.size() && lines[i + 1].rfind("SYS_ERROR_", 0) == 0) {
            ++i;
            report += ' ';
            // Keeps the text up to the first space. In a line without one, find returns npos and
            // the whole line is appended.
            report.append(lines[i], 0, lines[i].find(' '));
        }
        // The next line counts as the detail unless it is empty or starts a report. The blank line
        // before a following report therefore ends this one.
        if (i + 1 < lines.size() && !lines[i + 1].empty() && !isReport(lines[i + 1])) {
            ++i;
            report += ": ";
            report += lines[i];
        }
        reports.push_back(report);
    }
    rest.clear();
    for (const std::string& line : others) rest += line + "\n";
    if (!rest.empty() && !written.empty() && written.back() != '\n') rest.pop_back();
}

// The client's side: the object model's factory, a model, the component's service.
class Client {
  public:
    // Takes a new service from the host and from it the manager, then makes a model of its own; a
    // service without the needed interfaces ends in a runtime_error. The members hold interfaces
    // of the component, so a Client must be gone before the host unloads the library.
    Client(ZOV::Host::ComponentHost& host, const ZOV::QOB::ObjectFactoryPtr& factory)
        : factory_(factory) {
        service_ = host.createService();
        const auto objects = ZOV::interface_query<ZOV::QOB::IQOBObjectServiceInterface>(service_);
        if (!objects)
            throw std::runtime_error("the component's service is no object-model service");
        manager_ = ZOV::interface_query<ZOV::QOB::IQOBBeamShapeStandardManagerInterface>(
            objects->getManager(u"Property::BeamShapeStandard"));
        if (!manager_) {
            throw std::runtime_error(
                "the component has no manager for Property::BeamShapeStandard");
        }
        model_ = ZOV::QOB::ObjectModel::createModel(u"Host", factory_);
        units_ = ZOV::interface_cast<ZOV::QOB::IQOBCoreAccessorInterface>(factory_)->getUnits();
    }

    // The reference is good for the life of the Client, which holds the interface.
    ZOV::Util::Units::ZOVIUnitsInterface& units() { return *units_; }

    // One shape made through the manager, set and asked; exceptions become the failure.
    // The dimensions are in the model's units; the shape gets them in millimetres. What
    // the component writes meanwhile is kept, its error reports apart.
    Request request(int32_t shapeType, const std::vector<double>& dimensions) {
        Request r;
        r.shapeType = shapeType;
        r.dimensions = dimensions;
        // Starts before the first conversion, so whatever is written to standard output from here
        // to finish() is kept out of the program's own output.
        ZOV::QOB::Testing::StdoutCapture capture;
        try {
            std::vector<FloatValue> dims;
            for (double d : dimensions) {
                FloatValue mm;
                const ZOV::ZOVResult_22_9 converted = units_->convertValue(
                    d, ZOV::Util::Units::Quantity::kLength, ZOV::Util::Units::Quantity::kLength,
                    ZOV::Util::Units::UnitSystem::kModel,
                    ZOV::Util::Units::UnitSystem::kSIMillimetre, mm);
                // This error is not among those caught below. It leaves request() and ends the run
                // with status 1, unlike a refusal by the component, which becomes the request's
                // failure.
                if (!converted.isOk())
                    throw std::runtime_error(ZOV::toUtf8(converted.toString(1, 1)));
                dims.push_back(mm);
                // Kept beside the values with units because the catalogue's check needs plain
                // numbers. In an inch model a dimension of 10 is stored here as 254.
                r.millimetres.push_back(mm.value);
            }
            // The counter gives each shape of this client its own name, so the table form makes
            // Shape1 to Shape22 in one model.
            const StandardShapePtr shape =
                manager_->create(icu::UnicodeString::fromUTF8("Shape" + std::to_string(++count_)),
                                 ZOV::ZOVIService(model_));
            shape->setShapeType(shapeType);
            shape->setShapeDimensions(ZOV::Util::Units::FloatValDynamicArray::fromValues(dims));
            SectionProperties p;
            shape->getAreaGeomProperties(p.area, p.areaMoment1, p.areaMoment2, p.areaProduct,
                                         p.torsionConstant, p.geometricCenterLoc, p.shearCenterLoc,
                                         p.anglePrincipalAxis, p.shearStiffnessFactorInPlane1,
                                         p.shearStiffnessFactorInPlane2,
                                         p.torsionalStressCoefficient);
            // Stored only after the call has returned, so an exception leaves properties empty and
            // no half-filled results are shown.
            r.properties = p;
        } catch (const ZOV::ZOVException_22& e) {
            // The engine report starts empty and is filled below, after the capture has ended and
            // its text is split.
            r.failure = Failure{e.getTypeText(), e.getCode(), e.getText(), {}};
        }
        std::vector<std::string> reports;
        splitReports(capture.finish(), reports, r.componentOutput);
        if (r.failure) {
            r.failure->engine.reports = std::move(reports);
            // The check of the shape's row that gives the code (none gives any other code).
            const stdshape::StandardShape* row = catalogueRowOf(shapeType);
            if (row != nullptr && static_cast<int32_t>(r.millimetres.size()) >= row->dims) {
                r.failure->engine.check =
                    std::string(stdshape::failedCheck(*row, r.failure->code, r.millimetres.data()));
            }
        } else {
            // Nothing is reported with a success; whatever is goes out as it came.
            for (const std::string& report : reports) r.componentOutput += report + "\n";
        }
        return r;
    }

  private:
    ZOV::QOB::ObjectFactoryPtr factory_;
    ZOV::ZOVIService service_;
    ZOV::ZOVSmartPointer<ZOV::QOB::IQOBBeamShapeStandardManagerInterface> manager_;
    ZOV::PersistenceFW::CAEData::DynamicPersistentObjectPtr model_;
    ZOV::Util::Units::UnitsPtr units_;
    // Counts the shapes made so far, for their names.
    int count_ = 0;
};

// "mm^2", "in^4", "rad" for a unit word (0x1800000 | quantity in the model's system,
// 0x1000000 | system << 16 | quantity in an explicit one); "" for a plain number.
std::string unitLabel(uint32_t word, int8_t modelSystem) {
    // The low 16 bits are the quantity. 0x18000ab has quantity 0xab = 171 and the model flag,
    // giving "mm^2" in a millimetre model. 0x1040001 has quantity 1 and names system 4 itself,
    // giving "in" whatever the model uses.
    const uint32_t quantity = word & 0xffffu;
    const int8_t system =
        (word & 0x800000u) != 0 ? modelSystem : static_cast<int8_t>((word >> 16) & 0x7f);
    // System 2 gives metres and 4 inches; other codes, 3 among them, are labelled as millimetres.
    const char* length = system == 2 ? "m" : system == 4 ? "in" : "mm";
    switch (quantity) {
        case 1:
            return length;
        case 171:
            return std::string(length) + "^2";
        case 326:
        case 336:
            return std::string(length) + "^4";
        case 61:
            return "rad";
        case 62:
            return "deg";
        default:
            return "";
    }
}

std::string hexWord(uint32_t word) {
    // Enough for the longest word: "0x", eight digits and the end mark make 11 characters.
    char text[16];
    std::snprintf(text, sizeof text, "0x%" PRIx32, word);
    return text;
}

std::string number(double v, int digits) {
    // Spelled out here so that the text does not depend on how the C library prints such values.
    // The JSON path does not get this far with them, since jsonNumber tests first.
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    // With 17 digits the longest text is 24 characters, as in -1.2345678901234567e-308; more
    // digits would need a look at this size.
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

// Returns the text with its quotes. Bytes from 0x80 up are copied unchanged, so UTF-8 text stays
// UTF-8.
std::string jsonText(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(c));
            out += esc;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// JSON numbers: non-finite values have no JSON form and are written as null.
std::string jsonNumber(double v) {
    // 17 significant digits are enough for a reader to get back the same double.
    return std::isfinite(v) ? number(v, 17) : "null";
}

// 10, 6 and 0.5 give "10, 6, 0.5" for JSON, where the caller adds the brackets, and "10 6 0.5" for
// text, rounded to 9 digits.
std::string dimensionsText(const std::vector<double>& dims, bool json) {
    std::string out;
    for (std::size_t i = 0; i < dims.size(); ++i) {
        if (i > 0) out += json ? ", " : " ";
        out += json ? jsonNumber(dims[i]) : number(dims[i], 9);
    }
    return out;
}

// The outputs in the interface's order: name, values (one, or two for a pair), unit words.
struct Output {
    const char* name;
    // Two values mark a pair; the printing functions go by this size.
    std::vector<double> values;
    std::vector<uint32_t> words;  // empty for plain numbers
};
// The JSON and the text form both print from this list, so a new output added here shows up in
// both with the same name and order. The table form picks its columns from SectionProperties
// itself.
std::vector<Output> outputsOf(const SectionProperties& p) {
    auto one = [](const char* n, const FloatValue& v) { return Output{n, {v.value}, {v.unit}}; };
    auto pair = [](const char* n, const FloatValuePair& v) {
        return Output{n, {v[0].value, v[1].value}, {v[0].unit, v[1].unit}};
    };
    return {one("area", p.area),
            one("areaMoment1", p.areaMoment1),
            one("areaMoment2", p.areaMoment2),
            one("areaProduct", p.areaProduct),
            one("torsionConstant", p.torsionConstant),
            pair("geometricCenterLoc", p.geometricCenterLoc),
            pair("shearCenterLoc", p.shearCenterLoc),
            one("anglePrincipalAxis", p.anglePrincipalAxis),
            Output{"shearStiffnessFactorInPlane1", {p.shearStiffnessFactorInPlane1}, {}},
            Output{"shearStiffnessFactorInPlane2", {p.shearStiffnessFactorInPlane2}, {}},
            one("torsionalStressCoefficient", p.torsionalStressCoefficient)};
}

// One request as a JSON object. A failure puts "error" in place of the outputs. The table form
// passes withUnitSystem = false because it writes the unit system once, outside the shapes.
std::string jsonOf(const Request& r, const std::string& unitSystem, bool withUnitSystem) {
    std::string out = "{";
    out += "\"shape\": {\"type\": " + std::to_string(r.shapeType) + ", \"name\": " +
           (isStandardShape(r.shapeType) ? jsonText(shapeNameOf(r.shapeType)) : "null") +
           ", \"dimensions\": [" + dimensionsText(r.dimensions, true) + "]}";
    if (withUnitSystem) out += ", \"unitSystem\": " + jsonText(unitSystem);
    if (r.failure) {
        std::string reports;
        for (const std::string& report : r.failure->engine.reports) {
            reports += (reports.empty() ? "" : ", ") + jsonText(report);
        }
        // The error object is left open here so that "check" can still join it; the return below
        // closes both it and the outer object.
        out += ", \"error\": {\"type\": " + jsonText(r.failure->type) +
               ", \"code\": " + std::to_string(r.failure->code) +
               ", \"text\": " + jsonText(r.failure->text) + ", \"engine\": [" + reports + "]";
        if (!r.failure->engine.check.empty())
            out += ", \"check\": " + jsonText(r.failure->engine.check);
        return out + "}}";
    }
    // A pair as a two-element array.
    const auto pair = [](const std::string& a, const std::string& b) {
        std::string p = "[";
        p += a;
        p += ", ";
        p += b;
        p += ']';
        return p;
    };
    // Gathered apart while the values are written, then added as one object at the end, so each
    // output's value and unit word stand under the same name in two places.
    std::string words;
    for (const Output& o : outputsOf(*r.properties)) {
        out += std::string(", ") + jsonText(o.name) + ": ";
        out += o.values.size() == 2 ? pair(jsonNumber(o.values[0]), jsonNumber(o.values[1]))
                                    : jsonNumber(o.values[0]);
        // The shear factors have no unit, so they get no entry in "unitWords".
        if (o.words.empty()) continue;
        words += std::string(words.empty() ? "" : ", ") + jsonText(o.name) + ": ";
        words += o.words.size() == 2
                     ? pair(jsonText(hexWord(o.words[0])), jsonText(hexWord(o.words[1])))
                     : jsonText(hexWord(o.words[0]));
    }
    return out + ", \"unitWords\": {" + words + "}}";
}

// The failure, then the engine's report of it (one line each).
void printFailure(int32_t shapeType, const Failure& f) {
    std::printf("getAreaGeomProperties failed: %s, code %d\n  %s\n", f.type.c_str(), f.code,
                f.text.c_str());
    for (const std::string& report : f.engine.reports) {
        std::printf("  engine report: %s\n", report.c_str());
    }
    // Absent for failures that do not come from one of the shape's checks.
    if (!f.engine.check.empty()) {
        std::printf("  engine check: %s %d failed, %s\n", shapeNameOf(shapeType), f.code,
                    f.engine.check.c_str());
    }
}

// Makes one request and prints it; the result is the exit status, 1 for a refused request.
int runProperties(Client& client, const Options& o, const std::string& unitSystem) {
    // For an unknown shape number without dimensions this is an empty list, and the component
    // decides what to say about it.
    const std::vector<double> dims = o.dimensions ? *o.dimensions : exampleOf(o.shapeType);
    const Request r = client.request(o.shapeType, dims);
    if (o.json) {
        // Standard output must hold nothing but the JSON object, so that a program can read it.
        std::fputs(r.componentOutput.c_str(), stderr);
        std::printf("%s\n", jsonOf(r, unitSystem, true).c_str());
        return r.failure ? 1 : 0;
    }
    std::fputs(r.componentOutput.c_str(), stdout);
    std::printf("BeamShapeStandard in a new model, units %s\n", unitSystem.c_str());
    std::printf("  %-29s %d (%s)\n", "ShapeType", r.shapeType, shapeNameOf(r.shapeType));
    // Needed for the labels, since a unit word may refer to the model's system without naming it.
    const int8_t system = client.units().getModelUnitSystem();
    std::string dimensions = dimensionsText(r.dimensions, false);
    // In a millimetre model both lists would be the same. In an inch model the line shows, for a
    // single 10, "10 in, set as 254 mm".
    if (system != ZOV::Util::Units::UnitSystem::kSIMillimetre && !r.millimetres.empty()) {
        dimensions += " " + unitLabel(0x1800001u, system) + ", set as " +
                      dimensionsText(r.millimetres, false) + " mm";
    }
    std::printf("  %-29s %s\n", "ShapeDimensions", dimensions.c_str());
    if (r.failure) {
        printFailure(r.shapeType, *r.failure);
        return 1;
    }
    // Reading the properties is allowed here because the failure case has returned above.
    for (const Output& out : outputsOf(*r.properties)) {
        std::string value = number(out.values[0], 9);
        if (out.values.size() == 2) {
            // Appended piece by piece (GCC 12 warns falsely of overlapping copies in a chain
            // of operator+ on temporaries).
            value.insert(0, 1, '(');
            value += ", ";
            value += number(out.values[1], 9);
            value += ')';
        }
        if (out.words.empty()) {
            std::printf("  %-29s %s\n", out.name, value.c_str());
        } else {
            // For a pair the label and unit word are those of its first coordinate; the JSON form
            // gives both words.
            std::printf("  %-29s %-34s %-5s (unit word %s)\n", out.name, value.c_str(),
                        unitLabel(out.words[0], system).c_str(), hexWord(out.words[0]).c_str());
        }
    }
    return 0;
}

int runTable(Client& client, const Options& o, const std::string& unitSystem) {
    std::vector<Request> rows;
    // All shapes are asked before anything is printed, so what the component writes cannot fall
    // between the rows. A refused shape keeps its failure in its own request, and the others still
    // run.
    for (int32_t n = 0; n < kShapeCount; ++n) rows.push_back(client.request(n, exampleOf(n)));
    bool failed = false;
    // One failed shape is enough for exit status 1, though the remaining rows are still printed.
    for (const Request& r : rows) failed = failed || r.failure.has_value();
    if (o.json) {
        std::string out = "{\"unitSystem\": " + jsonText(unitSystem) + ", \"shapes\": [";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Sent to standard error for the same reason as with a single shape: the JSON text
            // must stand alone.
            std::fputs(rows[i].componentOutput.c_str(), stderr);
            out += (i > 0 ? ", " : "") + jsonOf(rows[i], unitSystem, false);
        }
        std::printf("%s]}\n", out.c_str());
        return failed ? 1 : 0;
    }
    for (const Request& r : rows) std::fputs(r.componentOutput.c_str(), stdout);
    const int8_t system = client.units().getModelUnitSystem();
    // The labels come from unit words for quantities 171, 326 and 1 in the model's system: "mm^2",
    // "mm^4" and "mm" in a millimetre model.
    std::printf(
        "Standard shapes at their example dimensions, units %s (area %s, moments %s,\n"
        "centres %s, angle in degrees)\n",
        unitSystem.c_str(), unitLabel(0x18000abu, system).c_str(),
        unitLabel(0x1800146u, system).c_str(), unitLabel(0x1800001u, system).c_str());
    // The widths here must match those of the two row formats below, or the headings no longer
    // stand over their numbers.
    std::printf("%2s %-5s %-34s %11s %11s %11s %11s %11s %9s %9s %7s %7s %7s\n", "no", "name",
                "dimensions", "area", "I1", "I2", "I12", "J", "centre1", "centre2", "angle", "K1",
                "K2");
    for (const Request& r : rows) {
        std::printf("%2d %-5s %-34s", r.shapeType, shapeNameOf(r.shapeType),
                    dimensionsText(r.dimensions, false).c_str());
        if (r.failure) {
            std::printf(" failed: %s, code %d: %s\n", r.failure->type.c_str(), r.failure->code,
                        r.failure->text.c_str());
            for (const std::string& report : r.failure->engine.reports) {
                // The empty text padded to 41 characters indents the line under the failed row.
                std::printf("%41s engine report: %s\n", "", report.c_str());
            }
            if (!r.failure->engine.check.empty()) {
                std::printf("%41s engine check: %s\n", "", r.failure->engine.check.c_str());
            }
            // A failed row has no properties to read, so the number columns are skipped.
            continue;
        }
        // The angle arrives in radians and is shown in degrees, 0.7854 as 45.00. The shear centre
        // and the torsional stress coefficient have no column here; the single-shape form prints
        // them.
        const SectionProperties& p = *r.properties;
        std::printf(" %11.5g %11.5g %11.5g %11.5g %11.5g %9.3g %9.3g %7.2f %7.4f %7.4f\n",
                    p.area.value, p.areaMoment1.value, p.areaMoment2.value, p.areaProduct.value,
                    p.torsionConstant.value, p.geometricCenterLoc[0].value,
                    p.geometricCenterLoc[1].value,
                    p.anglePrincipalAxis.value * 180.0 / std::numbers::pi,
                    p.shearStiffnessFactorInPlane1, p.shearStiffnessFactorInPlane2);
    }
    return failed ? 1 : 0;
}

// ---- component information ---------------------------------------------------------------

// The type names of the managers an object-model service registered (none for a service
// that is not one).
void printManagers(const ZOV::ZOVIService& service) {
    const auto objectService = ZOV::interface_query<ZOV::QOB::IQOBObjectServiceInterface>(service);
    if (!objectService) return;
    // The names are printed in the order in which the service returns them.
    const ZOV::ZOVSequence<icu::UnicodeString> types = objectService->getAdaptedTypes();
    std::printf("managers       %zu\n", types.size());
    for (const icu::UnicodeString& type : types) {
        std::printf("  %s\n", ZOV::toUtf8(type).c_str());
    }
}

// In a new model: a bar behaviour made through its manager, one attribute set and read back
// through the object interface and printed (nothing for a service without that manager).
void printBarBehavior(const ZOV::ZOVIService& service, const ZOV::QOB::ObjectFactoryPtr& factory) {
    const auto objectService = ZOV::interface_query<ZOV::QOB::IQOBObjectServiceInterface>(service);
    if (!objectService) return;
    const ZOV::QOB::ObjectManagerPtr manager = objectService->getManager(u"Property::BarBehavior");
    if (!manager) return;
    // A refusal by the component is printed as part of the information and does not stop the run.
    try {
        const auto model = ZOV::QOB::ObjectModel::createModel(u"Host", factory);
        const auto bar = ZOV::interface_cast<ZOV::QOB::IQOBBarBehaviorPropertyInterface>(
            manager->createObject(u"Bar1", ZOV::ZOVIService(model)));
        // I1 of a 3 x 7 bar (7^3 * 3 / 12), with the unit word of a length to the fourth.
        bar->setAreaMomentofInertiaInPlane1(ZOV::Util::Units::FloatValue{0x1800146u, 85.75});
        // Read back rather than reused, so the line shows what the object holds: the number, its
        // unit word and whether it counts as set.
        const ZOV::Util::Units::FloatValue read = bar->getAreaMomentofInertiaInPlane1();
        std::printf("bar behaviour  %s (%s, in a new model)\n", ZOV::toUtf8(bar->getName()).c_str(),
                    ZOV::toUtf8(bar->getTypeName()).c_str());
        std::printf("  AreaMomentofInertiaInPlane1 = %g (unit word 0x%x), set: %s\n", read.value,
                    static_cast<unsigned>(read.unit),
                    bar->checksetAreaMomentofInertiaInPlane1() ? "yes" : "no");
    } catch (const ZOV::ZOVException_22& e) {
        std::printf("bar behaviour  failed: %d %s\n", e.getCode(), e.getText().c_str());
    }
}

// Returns 0 whatever it finds: the status of ZOV_Comp_Init and a failed bar behaviour are printed,
// not judged.
int runInfo(ZOV::Host::ComponentHost& host, const ZOV::QOB::ObjectFactoryPtr& factory,
            const std::string& path, int32_t status) {
    std::printf("component      %s\n", path.c_str());
    std::printf("ZOV_Comp_Init  %d\n", status);
    std::vector<std::string> keys = {"VersionNumbers"};
    const std::string listed = host.info("?");
    // Cuts the listed keys at the commas, so "A,B" gives "A" and "B". Without another comma the
    // rest of the text is the last key. An empty list skips the loop, and "Name" is asked instead.
    for (std::size_t start = 0; start < listed.size();) {
        const std::size_t comma = listed.find(',', start);
        const std::size_t end = comma == std::string::npos ? listed.size() : comma;
        keys.push_back(listed.substr(start, end - start));
        start = end + 1;
    }
    if (listed.empty()) keys.push_back("Name");
    for (const std::string& key : keys) {
        std::printf("  %-20s %s\n", key.c_str(), host.info(key).c_str());
    }
    // Without a published factory createService would throw, so the part about the service is left
    // out. The service lives in this block and is released before run() unloads the library.
    if (host.factory() != nullptr) {
        ZOV::ZOVIService service = host.createService();
        std::printf("service        %s\n", service ? service->getServiceName().c_str() : "(none)");
        printManagers(service);
        printBarBehavior(service, factory);
    }
    return 0;
}

// Publishes the object model's factory, loads and initialises the component, runs the chosen form
// and unloads. Errors leave as exceptions for zovhostMain to print.
int run(const Options& o) {
    // The object model's call log is a seam for tests; it would only grow here.
    ZOV::QOB::Testing::setCallLogEnabled(false);
    // Declared before the factory and the client so that it is destroyed after them, also when an
    // exception skips the unload() below.
    ZOV::Host::ComponentHost host;
    const ZOV::QOB::ObjectFactoryPtr factory = ZOV::QOB::ObjectModel::createObjectFactory();
    // Done before load() and init(), so the factory is already in the registry when the
    // component's code starts to run.
    ZOV::QOB::ObjectModel::publishObjectFactory(host.registry(), factory);
    host.load(o.component);
    // A non-zero status does not stop the run by itself. What counts for the shape forms is
    // whether a factory was published; the status then goes into the error text.
    const int32_t status = host.init();
    int result = 0;
    if (o.form == Form::Info) {
        result = runInfo(host, factory, o.component, status);
    } else {
        if (host.factory() == nullptr) {
            throw std::runtime_error("the component published no factory (ZOV_Comp_Init " +
                                     std::to_string(status) + ")");
        }
        // Lives in this inner block on purpose: its service, manager and model are released at the
        // closing brace, before unload() closes the library whose code they may still need.
        Client client(host, factory);
        if (o.unitSystem) {
            // Must come before the first request, because the dimensions are read in the model's
            // units. The system's name is also asked for after this, so the printed name is the
            // chosen one.
            const ZOV::ZOVResult_22_9 set = client.units().setModelUnitSystem(*o.unitSystem);
            if (!set.isOk()) throw std::runtime_error(ZOV::toUtf8(set.toString(1, 1)));
        }
        const std::string unitSystem = ZOV::toUtf8(client.units().getUnitSystemName(1));
        result = o.form == Form::Table ? runTable(client, o, unitSystem)
                                       : runProperties(client, o, unitSystem);
    }
    // By now the client and the service of either form are gone, as unload() requires of its
    // callers.
    host.unload();
    return result;
}

}  // namespace

namespace ZOV::Host {

// Parsing stands outside the try block and ends the program itself with status 2 on a wrong
// command line. Exceptions of the run are printed to standard error and give status 1.
int zovhostMain(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    if (options.form == Form::Help) {
        printHelp();
        return 0;
    }
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zovhost: %s\n", e.what());
        return 1;
    }
}

}  // namespace ZOV::Host
