// zovhost: loads a component the way the framework's kernel does and acts as its client.
// The main job asks a standard beam shape for its section properties; other forms print a
// table for every standard shape or what the component tells about itself (see --help).
#include <strings.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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

struct ShapeExample {
    const char* name;
    std::vector<double> dimensions;  // example dimensions that pass the shape's checks
};
// By shape number.
const ShapeExample kShapes[] = {
    {"ROD", {2.5}},
    {"TUBE", {3, 2}},
    {"TUBE2", {3, 1}},
    {"L", {6, 8, 1.125, 0.875}},
    {"I", {10, 6, 6, 0.5, 0.8, 0.8}},
    {"CHAN", {4, 8, 0.875, 1.125}},
    {"T", {6, 8, 1.25, 0.875}},
    {"BOX", {4, 6, 1, 0.5}},
    {"BAR", {3, 7}},
    {"CROSS", {4, 1, 6, 1.5}},
    {"H", {4, 2, 6, 1}},
    {"T1", {6, 4, 1, 1.25}},
    {"I1", {2, 1, 6, 8}},
    {"CHAN1", {2, 1, 6, 8}},
    {"Z", {2, 1, 6, 8}},
    {"CHAN2", {1, 1.5, 6, 8}},
    {"T2", {6, 8, 1.25, 0.875}},
    {"BOX1", {6, 5, 1, 0.75, 0.75, 0.625}},
    {"HEXA", {1, 4, 3}},
    {"HAT", {4, 0.75, 6, 2}},
    {"HAT1", {8, 5, 4, 1, 0.75}},
    {"DBOX", {10, 4, 4, 1, 0.75, 1.25, 0.75, 0.875, 0.625, 0.5}},
};
constexpr int32_t kShapeCount = static_cast<int32_t>(std::size(kShapes));
constexpr int32_t kDefaultShape = 4;  // an I section

bool isStandardShape(int32_t number) {
    return number >= 0 && number < kShapeCount;
}
const char* shapeNameOf(int32_t number) {
    return isStandardShape(number) ? kShapes[number].name : "not a standard shape";
}

// ---- command line ------------------------------------------------------------------------

enum class Form { Properties, Table, Info, Help };

struct Options {
    Form form = Form::Properties;
    std::string component = ORVANE_DEFAULT_COMPONENT;
    bool json = false;
    std::optional<int8_t> unitSystem;  // the model's unit system, when given
    int32_t shapeType = kDefaultShape;
    std::optional<std::vector<double>> dimensions;  // the shape's example when not given
};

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
        "          the example dimensions of the shape (those of --table)\n"
        "  A request the component refuses (an unknown shape number, dimensions that fail the\n"
        "  shape's checks) prints the exception's type, code and text; the exit status is 1.\n"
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
        "                    \"code\", \"text\"}}; with --table {\"unitSystem\", \"shapes\": "
        "[...]}.\n"
        "                    What the component itself writes to standard output goes to\n"
        "                    standard error instead.\n"
        "  --help            this text\n"
        "\n"
        "Shapes (number name: example dimensions):\n",
        ORVANE_DEFAULT_COMPONENT);
    for (int32_t n = 0; n < kShapeCount; ++n) {
        std::printf("  %2d %-5s:", n, kShapes[n].name);
        for (double d : kShapes[n].dimensions) std::printf(" %g", d);
        std::printf("\n");
    }
}

[[noreturn]] void usageError(const std::string& message) {
    std::fprintf(stderr, "zovhost: %s (see --help)\n", message.c_str());
    std::exit(2);
}

std::optional<double> parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE) return std::nullopt;
    return value;
}

// A shape number (any 32-bit integer: the component judges it) or a name.
int32_t parseShape(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (!text.empty() && end == text.c_str() + text.size()) {
        if (errno == ERANGE || number < INT32_MIN || number > INT32_MAX) {
            usageError("shape number out of range: " + text);
        }
        return static_cast<int32_t>(number);
    }
    for (int32_t n = 0; n < kShapeCount; ++n) {
        if (strcasecmp(text.c_str(), kShapes[n].name) == 0) return n;
    }
    usageError("unknown shape '" + text + "'");
}

int8_t parseUnitSystem(const std::string& text) {
    if (text == "mm" || text == "SI-millimetre" || text == "3") return 3;
    if (text == "m" || text == "SI-metre" || text == "2") return 2;
    if (text == "inch" || text == "in" || text == "4") return 4;
    usageError("unknown unit system '" + text + "' (mm, m or inch)");
}

Options parseOptions(int argc, char** argv) {
    Options o;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            o.form = Form::Help;
            return o;
        }
        if (arg == "--component" || arg == "--units") {
            if (i + 1 >= argc) usageError(arg + " needs a value");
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
        } else if (arg.size() > 1 && arg[0] == '-' && !parseNumber(arg)) {
            usageError("unknown option '" + arg + "'");
        } else {
            positional.push_back(arg);
        }
    }
    if (o.form != Form::Properties && !positional.empty()) {
        usageError("--table and --info take no shape");
    }
    if (o.form == Form::Info && (o.json || o.unitSystem))
        usageError("--info takes no --json or --units");
    if (!positional.empty()) {
        o.shapeType = parseShape(positional[0]);
        if (positional.size() > 1) {
            std::vector<double> dims;
            for (std::size_t k = 1; k < positional.size(); ++k) {
                const std::optional<double> d = parseNumber(positional[k]);
                if (!d)
                    usageError("dimension " + std::to_string(k) +
                               " is not a number: " + positional[k]);
                dims.push_back(*d);
            }
            o.dimensions = dims;
        }
    }
    return o;
}

// ---- section properties ------------------------------------------------------------------

struct SectionProperties {
    FloatValue area, areaMoment1, areaMoment2, areaProduct, torsionConstant;
    FloatValuePair geometricCenterLoc{}, shearCenterLoc{};
    FloatValue anglePrincipalAxis;
    double shearStiffnessFactorInPlane1 = 0.0;
    double shearStiffnessFactorInPlane2 = 0.0;
    FloatValue torsionalStressCoefficient;
};

struct Failure {
    std::string type;
    int32_t code = 0;
    std::string text;
};

struct Request {
    int32_t shapeType = 0;
    std::vector<double> dimensions;
    std::optional<SectionProperties> properties;
    std::optional<Failure> failure;
    std::string componentOutput;  // what the component wrote meanwhile (JSON form)
};

// The client's side: the object model's factory, a model, the component's service.
class Client {
  public:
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

    ZOV::Util::Units::ZOVIUnitsInterface& units() { return *units_; }

    // One shape made through the manager, set and asked; exceptions become the failure.
    Request request(int32_t shapeType, const std::vector<double>& dimensions, bool quiet) {
        Request r;
        r.shapeType = shapeType;
        r.dimensions = dimensions;
        std::optional<ZOV::QOB::Testing::StdoutCapture> capture;
        if (quiet) capture.emplace();
        try {
            const StandardShapePtr shape =
                manager_->create(icu::UnicodeString::fromUTF8("Shape" + std::to_string(++count_)),
                                 ZOV::ZOVIService(model_));
            shape->setShapeType(shapeType);
            std::vector<FloatValue> dims;
            for (double d : dimensions) {
                dims.push_back(FloatValue{ZOV::Util::Units::kModelUnitWordBase | 1u, d});
            }
            shape->setShapeDimensions(ZOV::Util::Units::FloatValDynamicArray::fromValues(dims));
            SectionProperties p;
            shape->getAreaGeomProperties(p.area, p.areaMoment1, p.areaMoment2, p.areaProduct,
                                         p.torsionConstant, p.geometricCenterLoc, p.shearCenterLoc,
                                         p.anglePrincipalAxis, p.shearStiffnessFactorInPlane1,
                                         p.shearStiffnessFactorInPlane2,
                                         p.torsionalStressCoefficient);
            r.properties = p;
        } catch (const ZOV::ZOVException_22& e) {
            r.failure = Failure{e.getTypeText(), e.getCode(), e.getText()};
        }
        if (capture) r.componentOutput = capture->finish();
        return r;
    }

  private:
    ZOV::QOB::ObjectFactoryPtr factory_;
    ZOV::ZOVIService service_;
    ZOV::ZOVSmartPointer<ZOV::QOB::IQOBBeamShapeStandardManagerInterface> manager_;
    ZOV::PersistenceFW::CAEData::DynamicPersistentObjectPtr model_;
    ZOV::Util::Units::UnitsPtr units_;
    int count_ = 0;
};

// "mm^2", "in^4", "rad" for a unit word (0x1800000 | quantity in the model's system,
// 0x1000000 | system << 16 | quantity in an explicit one); "" for a plain number.
std::string unitLabel(uint32_t word, int8_t modelSystem) {
    const uint32_t quantity = word & 0xffffu;
    const int8_t system =
        (word & 0x800000u) != 0 ? modelSystem : static_cast<int8_t>((word >> 16) & 0x7f);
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
    char text[16];
    std::snprintf(text, sizeof text, "0x%" PRIx32, word);
    return text;
}

std::string number(double v, int digits) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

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
    return std::isfinite(v) ? number(v, 17) : "null";
}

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
    std::vector<double> values;
    std::vector<uint32_t> words;  // empty for plain numbers
};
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

std::string jsonOf(const Request& r, const std::string& unitSystem, bool withUnitSystem) {
    std::string out = "{";
    out += "\"shape\": {\"type\": " + std::to_string(r.shapeType) + ", \"name\": " +
           (isStandardShape(r.shapeType) ? jsonText(shapeNameOf(r.shapeType)) : "null") +
           ", \"dimensions\": [" + dimensionsText(r.dimensions, true) + "]}";
    if (withUnitSystem) out += ", \"unitSystem\": " + jsonText(unitSystem);
    if (r.failure) {
        out += ", \"error\": {\"type\": " + jsonText(r.failure->type) +
               ", \"code\": " + std::to_string(r.failure->code) +
               ", \"text\": " + jsonText(r.failure->text) + "}";
        return out + "}";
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
    std::string words;
    for (const Output& o : outputsOf(*r.properties)) {
        out += std::string(", ") + jsonText(o.name) + ": ";
        out += o.values.size() == 2 ? pair(jsonNumber(o.values[0]), jsonNumber(o.values[1]))
                                    : jsonNumber(o.values[0]);
        if (o.words.empty()) continue;
        words += std::string(words.empty() ? "" : ", ") + jsonText(o.name) + ": ";
        words += o.words.size() == 2
                     ? pair(jsonText(hexWord(o.words[0])), jsonText(hexWord(o.words[1])))
                     : jsonText(hexWord(o.words[0]));
    }
    return out + ", \"unitWords\": {" + words + "}}";
}

void printFailure(const Failure& f) {
    std::printf("getAreaGeomProperties failed: %s, code %d\n  %s\n", f.type.c_str(), f.code,
                f.text.c_str());
}

int runProperties(Client& client, const Options& o, const std::string& unitSystem) {
    const std::vector<double> dims = o.dimensions ? *o.dimensions
                                                  : (o.shapeType >= 0 && o.shapeType < kShapeCount
                                                         ? kShapes[o.shapeType].dimensions
                                                         : std::vector<double>());
    const Request r = client.request(o.shapeType, dims, o.json);
    if (o.json) {
        std::fputs(r.componentOutput.c_str(), stderr);
        std::printf("%s\n", jsonOf(r, unitSystem, true).c_str());
        return r.failure ? 1 : 0;
    }
    std::printf("BeamShapeStandard in a new model, units %s\n", unitSystem.c_str());
    std::printf("  %-29s %d (%s)\n", "ShapeType", r.shapeType, shapeNameOf(r.shapeType));
    std::printf("  %-29s %s\n", "ShapeDimensions", dimensionsText(r.dimensions, false).c_str());
    if (r.failure) {
        printFailure(*r.failure);
        return 1;
    }
    const int8_t system = client.units().getModelUnitSystem();
    for (const Output& out : outputsOf(*r.properties)) {
        const std::string value = out.values.size() == 2 ? "(" + number(out.values[0], 9) + ", " +
                                                               number(out.values[1], 9) + ")"
                                                         : number(out.values[0], 9);
        if (out.words.empty()) {
            std::printf("  %-29s %s\n", out.name, value.c_str());
        } else {
            std::printf("  %-29s %-34s %-5s (unit word %s)\n", out.name, value.c_str(),
                        unitLabel(out.words[0], system).c_str(), hexWord(out.words[0]).c_str());
        }
    }
    return 0;
}

int runTable(Client& client, const Options& o, const std::string& unitSystem) {
    std::vector<Request> rows;
    for (int32_t n = 0; n < kShapeCount; ++n) {
        rows.push_back(client.request(n, kShapes[n].dimensions, o.json));
    }
    bool failed = false;
    for (const Request& r : rows) failed = failed || r.failure.has_value();
    if (o.json) {
        std::string out = "{\"unitSystem\": " + jsonText(unitSystem) + ", \"shapes\": [";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::fputs(rows[i].componentOutput.c_str(), stderr);
            out += (i > 0 ? ", " : "") + jsonOf(rows[i], unitSystem, false);
        }
        std::printf("%s]}\n", out.c_str());
        return failed ? 1 : 0;
    }
    const int8_t system = client.units().getModelUnitSystem();
    std::printf(
        "Standard shapes at their example dimensions, units %s (area %s, moments %s,\n"
        "centres %s, angle in degrees)\n",
        unitSystem.c_str(), unitLabel(0x18000abu, system).c_str(),
        unitLabel(0x1800146u, system).c_str(), unitLabel(0x1800001u, system).c_str());
    std::printf("%2s %-5s %-34s %11s %11s %11s %11s %11s %9s %9s %7s %7s %7s\n", "no", "name",
                "dimensions", "area", "I1", "I2", "I12", "J", "centre1", "centre2", "angle", "K1",
                "K2");
    for (const Request& r : rows) {
        std::printf("%2d %-5s %-34s", r.shapeType, shapeNameOf(r.shapeType),
                    dimensionsText(r.dimensions, false).c_str());
        if (r.failure) {
            std::printf(" failed: %s, code %d: %s\n", r.failure->type.c_str(), r.failure->code,
                        r.failure->text.c_str());
            continue;
        }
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
    try {
        const auto model = ZOV::QOB::ObjectModel::createModel(u"Host", factory);
        const auto bar = ZOV::interface_cast<ZOV::QOB::IQOBBarBehaviorPropertyInterface>(
            manager->createObject(u"Bar1", ZOV::ZOVIService(model)));
        // I1 of a 3 x 7 bar (7^3 * 3 / 12), with the unit word of a length to the fourth.
        bar->setAreaMomentofInertiaInPlane1(ZOV::Util::Units::FloatValue{0x1800146u, 85.75});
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

int runInfo(ZOV::Host::ComponentHost& host, const ZOV::QOB::ObjectFactoryPtr& factory,
            const std::string& path, int32_t status) {
    std::printf("component      %s\n", path.c_str());
    std::printf("ZOV_Comp_Init  %d\n", status);
    std::vector<std::string> keys = {"VersionNumbers"};
    const std::string listed = host.info("?");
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
    if (host.factory() != nullptr) {
        ZOV::ZOVIService service = host.createService();
        std::printf("service        %s\n", service ? service->getServiceName().c_str() : "(none)");
        printManagers(service);
        printBarBehavior(service, factory);
    }
    return 0;
}

int run(const Options& o) {
    ZOV::Host::ComponentHost host;
    const ZOV::QOB::ObjectFactoryPtr factory = ZOV::QOB::ObjectModel::createObjectFactory();
    ZOV::QOB::ObjectModel::publishObjectFactory(host.registry(), factory);
    host.load(o.component);
    const int32_t status = host.init();
    int result = 0;
    if (o.form == Form::Info) {
        result = runInfo(host, factory, o.component, status);
    } else {
        if (host.factory() == nullptr) {
            throw std::runtime_error("the component published no factory (ZOV_Comp_Init " +
                                     std::to_string(status) + ")");
        }
        Client client(host, factory);
        if (o.unitSystem) {
            const ZOV::ZOVResult_22_9 set = client.units().setModelUnitSystem(*o.unitSystem);
            if (!set.isOk()) throw std::runtime_error(ZOV::toUtf8(set.toString(1, 1)));
        }
        const std::string unitSystem = ZOV::toUtf8(client.units().getUnitSystemName(1));
        result = o.form == Form::Table ? runTable(client, o, unitSystem)
                                       : runProperties(client, o, unitSystem);
    }
    host.unload();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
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
