// The standard-shape catalogue: one text row per shape, compiled into StandardShape while
// this file is compiled.
//
// Row notation:
//   helpers  "w = (DIM1 + DIM2)/2; h = (DIM4 - DIM3)/2"   names usable in the other fields
//   checks   "DIM4 >= DIM2 or DIM4 >= DIM3: 5105; DIM5 + DIM6 >= DIM1: 5205 stop"
//            a condition is "expr op expr" with op one of > >= < <= (the failing
//            condition), or "bar" (fails whenever the shape is computed as a bar)
//   ratios   "DIM1/DIM4 > 1000; DIM2/DIM5 > 1000" ("stop" as for checks; the last test
//            always stops)
//   outline  polygon: closed loops separated by ";", vertices "(u, v)" separated by ",";
//            circle: "radius"; tube: "outer radius, wall thickness"
//   example  "3 7": positive example dimensions, one per dimension of the shape
// Expressions: numbers, DIM1 ... DIM10, helper names, + - * / and parentheses; a number
// followed by a factor multiplies it ("2 DIM4"). They must stay linear in the dimensions;
// only a ratio test may divide by a dimension.
//
// The compiler rejects (the file then fails to compile): syntax errors, unknown names,
// non-linear expressions, a stated dimension count other than the highest DIMk used, codes
// that do not belong to the shape's number, open loops, loop sizes that do not add up,
// recovery vertex numbers outside the vertex list, repeated names or numbers, and examples
// of another count, not positive or failing the shape's own checks.
#include "ShapeCatalogue.h"

#include <cmath>

namespace stdshape {
namespace {

// ----------------------------------------------------------------------------------------
// Row compiler (compile time only)

struct ShapeRow {
    // At most eight characters, because shapeNameEquals compares exactly eight, with blanks after
    // the name.
    std::string_view name;
    // Must be the row's position in the table counted from 1, and is also the last two digits of
    // the shape's check codes.
    int32_t number;
    // Must equal the highest DIMk read in any field, helpers included, even when a helper is not
    // used afterwards.
    int32_t dims;
    ShapeKind kind;
    std::string_view helpers;
    std::string_view checks;
    std::string_view ratios;
    std::string_view outline;
    // 1-based positions in the vertex list, counted through all loops with the closing vertices
    // included; four zeros for a circle or a tube.
    std::array<int32_t, 4> recovery;
    std::string_view example;  // DIM1 ... DIMn as numbers separated by blanks
};

// Any throw below stops constant evaluation, so a faulty row is a compile error whose
// message shows the throw expression and the text being compiled.
struct RowError {
    const char* what;
};

consteval bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
consteval bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

consteval LinearForm constant(double c) {
    LinearForm f;
    f.constant = c;
    return f;
}

// A factor of 0 leaves the terms in place with zero coefficients; they go only when the form next
// passes through combined.
consteval LinearForm scaled(LinearForm f, double k) {
    f.constant *= k;
    for (int i = 0; i < f.count; ++i) f.coef[i] *= k;
    return f;
}

// a + k b, keeping the terms in the order they first appear and dropping cancelled ones.
consteval LinearForm combined(LinearForm a, const LinearForm& b, double k) {
    a.constant += k * b.constant;
    for (int j = 0; j < b.count; ++j) {
        // Finds the term of a for the same dimension; i ends at a.count when there is none, and a
        // zero term is then appended for the addition below to fill.
        int i = 0;
        while (i < a.count && a.dim[i] != b.dim[j]) ++i;
        if (i == a.count) {
            // The limit applies before cancelled terms are dropped, so an expression can exceed it
            // even when its final form would fit.
            if (a.count == kMaxTerms) throw RowError{"too many terms in one expression"};
            a.dim[i] = b.dim[j];
            a.coef[i] = 0.0;
            ++a.count;
        }
        a.coef[i] += k * b.coef[j];
    }
    LinearForm r;
    r.constant = a.constant;
    for (int i = 0; i < a.count; ++i) {
        // Only an exact zero counts as cancelled. In "DIM1 + DIM2 - DIM1" the coefficient of DIM1
        // becomes 1 - 1 = 0, so the result holds DIM2 alone. sameForm relies on this, since it
        // expects no terms to be left.
        if (a.coef[i] == 0.0) continue;
        r.dim[r.count] = a.dim[i];
        r.coef[r.count] = a.coef[i];
        ++r.count;
    }
    return r;
}

// Compares by subtracting, so the order of the terms does not matter. The coefficients must agree
// exactly as doubles; no tolerance is applied.
consteval bool sameForm(const LinearForm& a, const LinearForm& b) {
    const LinearForm d = combined(a, b, -1.0);
    return d.count == 0 && d.constant == 0.0;
}

// An expression value: a linear form, or (in a ratio test) a quotient of two.
struct Value {
    // The denominator has a meaning only while quotient is true; otherwise num is the whole value.
    LinearForm num;
    LinearForm den;
    bool quotient = false;
    bool literal = false;  // a bare number, which may multiply the following factor
};

// The form is already expanded into dimensions, so a helper used in an outline costs no more than
// the expression written out.
struct Helper {
    std::string_view name;
    LinearForm form;
};

// Recursive-descent parser for one field at a time: expression calls term, term calls factor, and
// factor calls expression again for parentheses. compileRow replaces text and resets pos for each
// field but keeps the same object, so that the helper names and the highest dimension number carry
// over from field to field.
struct Parser {
    std::string_view text;
    std::size_t pos = 0;
    std::array<Helper, 4> helpers{};
    int helperCount = 0;
    int highest = 0;  // highest DIMk read

    consteval void skipBlanks() {
        while (pos < text.size() && text[pos] == ' ') ++pos;
    }
    // Moves past blanks for good, not just for the look ahead. The '\0' returned at the end of the
    // text matches no character of the notation, so callers need no separate test for the end.
    consteval char peek() {
        skipBlanks();
        return pos < text.size() ? text[pos] : '\0';
    }
    consteval bool atEnd() { return peek() == '\0'; }
    // The text from `start` to the current position, without the blanks around it.
    consteval std::string_view since(std::size_t start) const {
        // Trims both ends, because a field position may stand on a blank at the start and peek has
        // usually moved past blanks at the end.
        std::size_t end = pos;
        while (start < end && text[start] == ' ') ++start;
        while (end > start && text[end - 1] == ' ') --end;
        return text.substr(start, end - start);
    }
    consteval bool eat(char c) {
        if (peek() != c) return false;
        ++pos;
        return true;
    }
    consteval void expect(char c) {
        if (!eat(c)) throw RowError{"unexpected character"};
    }
    // Returns an empty view when the next character is neither a letter nor a digit; callers must
    // test for that where a name is required.
    consteval std::string_view word() {
        skipBlanks();
        const std::size_t start = pos;
        while (pos < text.size() && (isLetter(text[pos]) || isDigit(text[pos]))) ++pos;
        return text.substr(start, pos - start);
    }
    // Looks ahead without consuming. Without it, the number in a condition such as "DIM1 <= 0 or
    // DIM2 <= 0" would take "or" for a factor to be multiplied.
    consteval bool atKeyword() {
        const std::size_t save = pos;
        const std::string_view w = word();
        pos = save;
        return w == "or" || w == "stop" || w == "bar";
    }
    // Compares a whole word, so a longer name that merely begins with w does not match, and the
    // position is restored for the next attempt.
    consteval bool eatWord(std::string_view w) {
        skipBlanks();
        const std::size_t save = pos;
        if (word() == w) return true;
        pos = save;
        return false;
    }

    // Decimal number; mantissa and power of ten are both exact, so the quotient is the
    // double nearest the written value (1.005, 0.001).
    consteval double number() {
        // No sign or exponent is read, so ratio limits, codes and example dimensions cannot be
        // written as negative numbers.
        skipBlanks();
        double mantissa = 0.0;
        double scale = 1.0;
        bool any = false;
        while (pos < text.size() && isDigit(text[pos])) {
            mantissa = mantissa * 10.0 + (text[pos++] - '0');
            any = true;
        }
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            while (pos < text.size() && isDigit(text[pos])) {
                mantissa = mantissa * 10.0 + (text[pos++] - '0');
                // Counts the decimals as a power of ten instead of adding fractions: "0.875" gives
                // mantissa 875 and scale 1000. The single division at the end is then the only
                // step that rounds.
                scale *= 10.0;
                any = true;
            }
        }
        // Catches a lone "." as well as text that does not begin with a number; "5." is accepted
        // as 5.
        if (!any) throw RowError{"number expected"};
        return mantissa / scale;
    }

    consteval int32_t integer() {
        const double v = number();
        // A value too large for int32_t also stops the compilation, since such a conversion is not
        // allowed in a constant expression.
        if (v != static_cast<double>(static_cast<int32_t>(v))) throw RowError{"integer expected"};
        return static_cast<int32_t>(v);
    }

    consteval Value factor() {
        const char c = peek();
        Value v;
        if (c == '(') {
            ++pos;
            v = expression();
            expect(')');
            // Only a bare number may multiply what follows it, so "(2) DIM4" is not read as a
            // product; the "DIM4" is left over and the caller rejects it.
            v.literal = false;
            return v;
        }
        if (isDigit(c) || c == '.') {
            v.num = constant(number());
            v.literal = true;
            return v;
        }
        if (!isLetter(c)) throw RowError{"factor expected"};
        const std::string_view w = word();
        // A name beginning with DIM is always a dimension here; parseHelpers refuses such helper
        // names, so no helper can be hidden by this branch.
        if (w.size() > 3 && w.substr(0, 3) == "DIM") {
            int k = 0;
            for (char d : w.substr(3)) {
                if (!isDigit(d)) throw RowError{"bad dimension name"};
                k = k * 10 + (d - '0');
            }
            if (k < 1 || k > kMaxDims) throw RowError{"dimension number out of range"};
            // Recorded while reading, not from the final form, so a dimension counts even if its
            // terms cancel later.
            highest = k > highest ? k : highest;
            v.num.count = 1;
            // Stored from zero: DIM4 becomes 3, and DIM10, read as 1 * 10 + 0 = 10, becomes 9.
            v.num.dim[0] = static_cast<int8_t>(k - 1);
            v.num.coef[0] = 1.0;
            return v;
        }
        // Only helpers already completed are found: parseHelpers raises helperCount after the
        // expression has been read, so a helper can use earlier ones but neither itself nor later
        // ones.
        for (int i = 0; i < helperCount; ++i) {
            if (helpers[i].name == w) {
                v.num = helpers[i].form;
                return v;
            }
        }
        throw RowError{"unknown name"};
    }

    static consteval bool isConstant(const Value& v) { return !v.quotient && v.num.count == 0; }

    // One side must be a plain constant, which keeps the result linear. A quotient is refused on
    // either side, so a factor belongs in the numerator: "2 DIM1/(DIM4 - DIM3)" works because 2
    // DIM1 is formed before the division.
    consteval Value multiply(Value a, const Value& b) {
        if (isConstant(a) && !b.quotient) {
            Value r = b;
            r.num = scaled(b.num, a.num.constant);
            r.literal = false;
            return r;
        }
        if (isConstant(b) && !a.quotient) {
            a.num = scaled(a.num, b.num.constant);
            a.literal = false;
            return a;
        }
        throw RowError{"product of two dimension terms"};
    }

    // Division by a constant stays linear: "(DIM1 + DIM2)/2" becomes 0.5 DIM1 + 0.5 DIM2. Division
    // by a form with dimensions only pairs numerator and denominator and leaves the arithmetic to
    // ratioFails; linear rejects such a pair everywhere else.
    consteval Value divide(Value a, const Value& b) {
        if (isConstant(b)) {
            if (b.num.constant == 0.0) throw RowError{"division by zero"};
            a.num = scaled(a.num, 1.0 / b.num.constant);
            a.literal = false;
            return a;
        }
        // A quotient holds one division by dimensions, so "DIM1/DIM2/DIM3" is an error rather than
        // being rearranged.
        if (a.quotient || b.quotient) throw RowError{"nested quotient"};
        Value r;
        r.num = a.num;
        r.den = b.num;
        r.quotient = true;
        return r;
    }

    // Works from left to right with equal rank for products and quotients. Every operation clears
    // literal, so a number multiplies by mere adjacency only at the start of a term: "2 DIM4" is
    // accepted, but "DIM1/2 DIM4" leaves "DIM4" unread.
    consteval Value term() {
        Value v = factor();
        for (;;) {
            const char c = peek();
            if (c == '*') {
                ++pos;
                v = multiply(v, factor());
            } else if (c == '/') {
                ++pos;
                v = divide(v, factor());
            } else if (v.literal && (c == '(' || (isLetter(c) && !atKeyword()))) {
                v = multiply(v, factor());  // "2 DIM4"
            } else {
                return v;
            }
        }
    }

    consteval Value expression() {
        // A minus sign is accepted only here, at the start of an expression, and applies to the
        // first term alone: "-DIM1/2 + DIM2" is (-DIM1/2) + DIM2. After an operator a negative
        // factor needs parentheses.
        const bool negate = eat('-');
        Value v = term();
        if (negate) {
            if (v.quotient) throw RowError{"negated quotient"};
            v.num = scaled(v.num, -1.0);
            v.literal = false;
        }
        for (;;) {
            const char c = peek();
            if (c != '+' && c != '-') return v;
            ++pos;
            const Value w = term();
            // Tested on both sides at each step, because combined looks only at numerators and
            // would silently lose a denominator.
            if (v.quotient || w.quotient) throw RowError{"sum of quotients"};
            v.num = combined(v.num, w.num, c == '+' ? 1.0 : -1.0);
            v.literal = false;
        }
    }

    // Used wherever a value must be linear: helpers, both sides of a check, and outline
    // coordinates. Ratio tests call expression directly, since they may keep a quotient.
    consteval LinearForm linear() {
        const Value v = expression();
        if (v.quotient) throw RowError{"division by a dimension outside a ratio test"};
        return v.num;
    }

    consteval Compare comparison() {
        // The longer operator is tried as soon as the first character matches, so ">=" is never
        // cut down to ">" with a stray "=" behind it.
        if (eat('>')) return eat('=') ? Compare::GreaterEqual : Compare::Greater;
        if (eat('<')) return eat('=') ? Compare::LessEqual : Compare::Less;
        throw RowError{"comparison expected"};
    }

    // "name = expr; name = expr"
    consteval void parseHelpers() {
        while (!atEnd()) {
            const std::string_view name = word();
            if (name.empty() || !isLetter(name[0])) throw RowError{"helper name expected"};
            if (name.substr(0, 3) == "DIM") throw RowError{"helper named like a dimension"};
            if (helperCount == static_cast<int>(helpers.size())) throw RowError{"too many helpers"};
            expect('=');
            // The right-hand side is parsed while helperCount still excludes this entry, and the
            // count goes up only after the helper is complete.
            helpers[helperCount] = Helper{name, linear()};
            ++helperCount;
            // The loop condition tests for the end again, so a separator after the last helper
            // does no harm; parseChecks and parseRatios behave alike.
            if (!eat(';')) break;
        }
        if (!atEnd()) throw RowError{"text after helpers"};
    }
};

// The series 51 to 55 tells the checks of one shape apart, and the last two digits name the shape:
// 5205 gives 5205 / 100 = 52 and 5205 % 100 = 5, so it fits shape 5 only.
consteval bool codeBelongs(int32_t code, int32_t number) {
    const int32_t series = code / 100;
    return series >= 51 && series <= 55 && code % 100 == number;
}

consteval void parseChecks(Parser& p, StandardShape& s) {
    while (!p.atEnd()) {
        if (s.checkCount == kMaxChecks) throw RowError{"too many checks"};
        // The slot is counted at once and filled through the reference. A row that turns out
        // faulty never yields a shape, so no half-filled entry can remain.
        DimensionCheck& c = s.checks[s.checkCount++];
        const std::size_t start = p.pos;
        if (p.eatWord("bar")) {
            c.whenBar = true;
        } else {
            // Conditions joined by "or" share one code, and the check fails when at least one of
            // them holds.
            do {
                if (c.count == static_cast<int>(c.any.size()))
                    throw RowError{"too many conditions"};
                Condition& cond = c.any[c.count++];
                cond.lhs = p.linear();
                cond.op = p.comparison();
                cond.rhs = p.linear();
            } while (p.eatWord("or"));
        }
        c.text = p.since(start);
        p.expect(':');
        c.code = p.integer();
        // The bar check has the one code 5150 whatever the shape; its last digits, 50, are not a
        // shape number, so it is tested separately.
        if (c.whenBar ? c.code != 5150 : !codeBelongs(c.code, s.number)) {
            throw RowError{"code does not belong to the shape"};
        }
        c.stop = p.eatWord("stop");
        if (!p.eat(';')) break;
    }
    if (!p.atEnd()) throw RowError{"text after checks"};
}

consteval void parseRatios(Parser& p, StandardShape& s) {
    while (!p.atEnd()) {
        if (s.ratioCount == kMaxRatios) throw RowError{"too many ratio tests"};
        RatioTest& r = s.ratios[s.ratioCount++];
        const std::size_t start = p.pos;
        const Value v = p.expression();
        r.num = v.num;
        // An expression without a division gets the denominator 1, so ratioFails can divide in
        // every case without asking which kind it has.
        r.den = v.quotient ? v.den : constant(1.0);
        r.op = p.comparison();
        // The limit is a plain number, not an expression, so no dimension can appear to the right
        // of the operator.
        r.limit = p.number();
        r.text = p.since(start);
        r.stop = p.eatWord("stop");
        if (!p.eat(';')) break;
    }
    if (!p.atEnd()) throw RowError{"text after ratio tests"};
    if (s.ratioCount > 0) s.ratios[s.ratioCount - 1].stop = true;
}

consteval void parseOutline(Parser& p, StandardShape& s) {
    // Circles and tubes have no vertices: their one or two values occupy the two places of
    // vertices[0], where buildGeometry reads them back, and vertexCount and loopCount do not count
    // them.
    if (s.kind != ShapeKind::Polygon) {
        const int values = s.kind == ShapeKind::Circle ? 1 : 2;
        for (int i = 0; i < values; ++i) {
            if (i > 0) p.expect(',');
            s.vertices[0][i] = p.linear();
        }
        s.vertexCount = 0;
        if (!p.atEnd()) throw RowError{"text after circle or tube values"};
        return;
    }
    do {
        if (s.loopCount == kMaxLoops) throw RowError{"too many loops"};
        // Vertices of all loops share one list, so the loop is the range from first up to the
        // current count.
        const int first = s.vertexCount;
        do {
            if (s.vertexCount == kMaxVertices) throw RowError{"too many vertices"};
            p.expect('(');
            s.vertices[s.vertexCount][0] = p.linear();
            p.expect(',');
            s.vertices[s.vertexCount][1] = p.linear();
            p.expect(')');
            ++s.vertexCount;
        } while (p.eat(','));
        const int size = s.vertexCount - first;
        // The closing vertex is written out and counted, so four entries are a triangle, the
        // smallest outline accepted.
        if (size < 4) throw RowError{"loop of fewer than four vertices"};
        // Compares the formulas of the first and last vertices, not their values for some
        // dimensions, so a loop that passes is closed for every set of dimensions.
        if (!sameForm(s.vertices[first][0], s.vertices[s.vertexCount - 1][0]) ||
            !sameForm(s.vertices[first][1], s.vertices[s.vertexCount - 1][1])) {
            throw RowError{"loop not closed"};
        }
        // The stored size includes the repeated closing vertex. BOX has two loops of 5 and a
        // vertexCount of 10.
        s.loopSizes[s.loopCount++] = size;
    } while (p.eat(';'));
    if (!p.atEnd()) throw RowError{"text after outline"};
}

// Whether a dimension check fails for these dimensions (the check of a bar section fails
// for every bar section), and whether a ratio test does.
constexpr bool checkFails(const DimensionCheck& c, const double* dims, bool asBar) {
    // A bar check carries no conditions, so asBar alone decides it; for the other checks this
    // starts as false and the loop decides.
    bool fails = c.whenBar && asBar;
    for (int k = 0; k < c.count && !fails; ++k) {
        fails = holds(c.any[k].lhs(dims), c.any[k].op, c.any[k].rhs(dims));
    }
    return fails;
}
// Divides without testing the denominator. storedCode gets here only after all dimension checks
// have passed, which for I1, for example, means DIM3 < DIM4 and so a positive DIM4 - DIM3.
constexpr bool ratioFails(const RatioTest& r, const double* dims) {
    return holds(r.num(dims) / r.den(dims), r.op, r.limit);
}

// The code that stays stored by the rules of the checks (checkDimensions).
constexpr int32_t storedCode(const StandardShape& shape, const double* dims, bool asBar) {
    int32_t error = 0;
    for (int i = 0; i < shape.checkCount; ++i) {
        const DimensionCheck& c = shape.checks[i];
        if (!checkFails(c, dims, asBar)) continue;
        error = c.code;
        if (c.stop) return error;
    }
    // Any failed dimension check, stopping or not, keeps the ratio tests from running, so a ratio
    // code never hides a dimension code.
    if (error != 0) return error;
    for (int i = 0; i < shape.ratioCount; ++i) {
        const RatioTest& r = shape.ratios[i];
        if (!ratioFails(r, dims)) continue;
        // All ratio tests store the same code, so which one failed can be learnt only from
        // failedCheck.
        error = kRatioCode;
        if (r.stop) return error;
    }
    return error;
}

// Turns one text row into its finished shape. The helpers must be parsed first, because the other
// fields use their names; the example comes last, because it is run through the checks and ratio
// tests compiled just before.
consteval StandardShape compileRow(const ShapeRow& row) {
    StandardShape s;
    s.name = row.name;
    s.number = row.number;
    s.dims = row.dims;
    s.kind = row.kind;
    s.recovery = row.recovery;
    if (row.name.empty() || row.name.size() > 8) throw RowError{"bad shape name"};

    Parser p{row.helpers};
    p.parseHelpers();
    int highest = p.highest;

    p.text = row.checks;
    p.pos = 0;
    parseChecks(p, s);
    p.text = row.ratios;
    p.pos = 0;
    parseRatios(p, s);
    p.text = row.outline;
    p.pos = 0;
    parseOutline(p, s);
    highest = p.highest > highest ? p.highest : highest;

    // Catches both a wrong count and a mistyped DIMk, provided the mistake changes the highest
    // number; a lower dimension that is never used goes unnoticed.
    if (highest != s.dims) throw RowError{"dimension count is not the highest DIMk used"};
    p.text = row.example;
    p.pos = 0;
    for (int i = 0; i < s.dims; ++i) {
        // Exactly dims numbers are read: too few make number throw, and too many are found by the
        // atEnd test after the loop.
        s.example[i] = p.number();
        if (!(s.example[i] > 0.0)) throw RowError{"example dimension not positive"};
    }
    if (!p.atEnd()) throw RowError{"example of more dimensions than the shape's"};
    // Examples are tested as bars, the stricter case. L is the exception: its bar check fails for
    // every bar section, so no example could pass it that way.
    if (storedCode(s, s.example.data(), s.name != "L") != 0) {
        throw RowError{"example fails its shape's checks"};
    }
    for (int32_t r : s.recovery) {
        // Polygon numbers must lie in 1 to vertexCount; circles and tubes have no vertices to
        // refer to and must give 0.
        if (s.kind == ShapeKind::Polygon ? (r < 1 || r > s.vertexCount) : r != 0) {
            throw RowError{"recovery vertex number outside the vertex list"};
        }
    }
    return s;
}

template <std::size_t N>
consteval std::array<StandardShape, N> compileRows(const ShapeRow (&rows)[N]) {
    std::array<StandardShape, N> shapes{};
    for (std::size_t i = 0; i < N; ++i) {
        shapes[i] = compileRow(rows[i]);
        // Position and number must agree, so shape number k is element k - 1 of the table. A new
        // row therefore goes at the end or needs the numbers and codes after it changed.
        if (shapes[i].number != static_cast<int32_t>(i) + 1) throw RowError{"rows out of order"};
        for (std::size_t j = 0; j < i; ++j) {
            // Names must differ because both lookups return the first match, and a second row of
            // the same name could never be found.
            if (shapes[j].name == shapes[i].name) throw RowError{"repeated shape name"};
        }
    }
    return shapes;
}

// ----------------------------------------------------------------------------------------
// The catalogue. Coordinates (u, v); every polygon lists its outer loop first, each loop
// closed. Recovery vertices are C, D, E, F; then the example dimensions.

constexpr ShapeKind P = ShapeKind::Polygon;
constexpr ShapeKind C = ShapeKind::Circle;
constexpr ShapeKind T = ShapeKind::Tube;

// clang-format off
constexpr ShapeRow kRows[] = {
    {"ROD", 1, 1, C, "",
     "DIM1 <= 0: 5101 stop",
     "",
     "DIM1", {0, 0, 0, 0}, "2.5"},

    {"TUBE", 2, 2, T, "",
     "DIM2 >= DIM1: 5102 stop",
     "DIM1/DIM2 > 200",
     "DIM1, DIM1 - DIM2", {0, 0, 0, 0}, "3 2"},

    {"BAR", 3, 2, P, "",
     "DIM1 <= 0: 5103 stop; DIM2 <= 0: 5103 stop",
     "DIM1/DIM2 > 1000 stop; DIM1/DIM2 < 0.001 stop",
     "(DIM1/2, 0), (DIM1/2, DIM2), (-DIM1/2, DIM2), (-DIM1/2, 0), (DIM1/2, 0)",
     {2, 1, 4, 3}, "3 7"},

    {"BOX", 4, 4, P, "b = DIM1/2 - DIM4",
     "2 DIM4 > DIM1: 5104 stop; 2 DIM3 > DIM2: 5104 stop",
     "DIM1/DIM4 > 1000; DIM2/DIM3 > 1000",
     "(DIM1/2, 0), (DIM1/2, DIM2), (-DIM1/2, DIM2), (-DIM1/2, 0), (DIM1/2, 0);"
     "(b, DIM3), (b, DIM2 - DIM3), (-b, DIM2 - DIM3), (-b, DIM3), (b, DIM3)",
     {2, 1, 4, 3}, "4 6 1 0.5"},

    {"I", 5, 6, P, "",
     "DIM4 >= DIM2 or DIM4 >= DIM3: 5105; DIM5 + DIM6 >= DIM1: 5205 stop",
     "DIM1/DIM4 > 1000; DIM2/DIM5 > 1000; DIM3/DIM6 > 1000",
     "(DIM2/2, 0), (DIM2/2, DIM5), (DIM4/2, DIM5), (DIM4/2, DIM1 - DIM6),"
     "(DIM3/2, DIM1 - DIM6), (DIM3/2, DIM1), (-DIM3/2, DIM1), (-DIM3/2, DIM1 - DIM6),"
     "(-DIM4/2, DIM1 - DIM6), (-DIM4/2, DIM5), (-DIM2/2, DIM5), (-DIM2/2, 0), (DIM2/2, 0)",
     {6, 1, 12, 7}, "10 6 6 0.5 0.8 0.8"},

    {"T", 6, 4, P, "",
     "DIM4 >= DIM1: 5106; DIM3 >= DIM2: 5206 stop",
     "DIM1/DIM3 > 1000; DIM2/DIM4 > 1000",
     "(DIM4/2, 0), (DIM4/2, DIM2 - DIM3), (DIM1/2, DIM2 - DIM3), (DIM1/2, DIM2), (0, DIM2),"
     "(-DIM1/2, DIM2), (-DIM1/2, DIM2 - DIM3), (-DIM4/2, DIM2 - DIM3), (-DIM4/2, 0), (0, 0),"
     "(DIM4/2, 0)",
     {5, 4, 10, 6}, "6 8 1.25 0.875"},

    {"L", 7, 4, P, "",
     "DIM4 >= DIM1: 5107; DIM3 >= DIM2: 5207; bar: 5150 stop",
     "DIM1/DIM3 > 1000; DIM2/DIM4 > 1000",
     "(0, 0), (DIM1, 0), (DIM1, DIM3), (DIM4, DIM3), (DIM4, DIM2), (0, DIM2), (0, 0)",
     {5, 2, 1, 6}, "6 8 1.125 0.875"},

    {"CHAN", 8, 4, P, "",
     "DIM3 >= DIM1: 5108; 2 DIM4 >= DIM2: 5208 stop",
     "DIM1/DIM4 > 1000; DIM2/DIM3 > 1000",
     "(0, 0), (DIM1, 0), (DIM1, DIM4), (DIM3, DIM4), (DIM3, DIM2 - DIM4), (DIM1, DIM2 - DIM4),"
     "(DIM1, DIM2), (0, DIM2), (0, 0)",
     {7, 2, 1, 8}, "4 8 0.875 1.125"},

    {"CROSS", 9, 4, P, "w = (DIM1 + DIM2)/2",
     "DIM4 >= DIM3: 5109 stop",
     "(DIM1 + DIM2)/DIM4 > 1000; DIM3/DIM2 > 1000",
     "(DIM2/2, -DIM3/2), (DIM2/2, -DIM4/2), (w, -DIM4/2), (w, 0), (w, DIM4/2),"
     "(DIM2/2, DIM4/2), (DIM2/2, DIM3/2), (0, DIM3/2), (-DIM2/2, DIM3/2), (-DIM2/2, DIM4/2),"
     "(-w, DIM4/2), (-w, 0), (-w, -DIM4/2), (-DIM2/2, -DIM4/2), (-DIM2/2, -DIM3/2),"
     "(0, -DIM3/2), (DIM2/2, -DIM3/2)",
     {8, 4, 16, 12}, "4 1 6 1.5"},

    {"H", 10, 4, P, "w = (DIM1 + DIM2)/2",
     "DIM4 >= DIM3: 5110 stop",
     "(DIM1 + DIM2)/DIM4 > 1000; DIM3/DIM2 > 1000",
     "(DIM1/2, -DIM4/2), (DIM1/2, -DIM3/2), (w, -DIM3/2), (w, DIM3/2), (DIM1/2, DIM3/2),"
     "(DIM1/2, DIM4/2), (-DIM1/2, DIM4/2), (-DIM1/2, DIM3/2), (-w, DIM3/2), (-w, -DIM3/2),"
     "(-DIM1/2, -DIM3/2), (-DIM1/2, -DIM4/2), (DIM1/2, -DIM4/2)",
     {4, 3, 10, 9}, "4 2 6 1"},

    {"T1", 11, 4, P, "",
     "DIM4 >= DIM1: 5111 stop",
     "DIM1/DIM3 > 1000; DIM2/DIM4 > 1000",
     "(0, -DIM1/2), (DIM3, -DIM1/2), (DIM3, 0), (DIM3, DIM1/2), (0, DIM1/2), (0, DIM4/2),"
     "(-DIM2, DIM4/2), (-DIM2, 0), (-DIM2, -DIM4/2), (0, -DIM4/2), (0, -DIM1/2)",
     {3, 2, 8, 4}, "6 4 1 1.25"},

    {"I1", 12, 4, P, "w = (DIM1 + DIM2)/2; h = (DIM4 - DIM3)/2",
     "DIM3 >= DIM4: 5112 stop",
     "2 DIM1/(DIM4 - DIM3) > 1000; DIM3/DIM2 > 1000",
     "(w, 0), (w, h), (DIM2/2, h), (DIM2/2, DIM4 - h), (w, DIM4 - h), (w, DIM4), (-w, DIM4),"
     "(-w, DIM4 - h), (-DIM2/2, DIM4 - h), (-DIM2/2, h), (-w, h), (-w, 0), (w, 0)",
     {6, 1, 12, 7}, "2 1 6 8"},

    {"CHAN1", 13, 4, P, "h = (DIM4 - DIM3)/2",
     "DIM3 >= DIM4: 5113 stop",
     "2 DIM1/(DIM4 - DIM3) > 1000; DIM3/DIM2 > 1000",
     "(0, 0), (DIM1 + DIM2, 0), (DIM1 + DIM2, h), (DIM2, h), (DIM2, DIM4 - h),"
     "(DIM1 + DIM2, DIM4 - h), (DIM1 + DIM2, DIM4), (0, DIM4), (0, 0)",
     {7, 2, 1, 8}, "2 1 6 8"},

    {"Z", 14, 4, P, "h = (DIM4 - DIM3)/2",
     "DIM3 >= DIM4: 5114 stop",
     "2 DIM1/(DIM4 - DIM3) > 1000; DIM3/DIM2 > 1000",
     "(0, 0), (DIM1 + DIM2, 0), (DIM1 + DIM2, h), (DIM2, h), (DIM2, DIM4), (-DIM1, DIM4),"
     "(-DIM1, DIM4 - h), (0, DIM4 - h), (0, 0)",
     {5, 2, 1, 6}, "2 1 6 8"},

    {"CHAN2", 15, 4, P, "k = DIM4/2 - DIM1",
     "DIM2 >= DIM3: 5115; 2 DIM1 >= DIM4: 5215 stop",
     "(DIM3 - DIM2)/DIM1 > 1000; (DIM4 - 2 DIM1)/DIM2 > 1000",
     "(DIM4/2, 0), (DIM4/2, DIM3), (k, DIM3), (k, DIM2), (-k, DIM2), (-k, DIM3),"
     "(-DIM4/2, DIM3), (-DIM4/2, 0), (DIM4/2, 0)",
     {2, 1, 8, 7}, "1 1.5 6 8"},

    {"T2", 16, 4, P, "",
     "DIM3 >= DIM2: 5116; DIM4 >= DIM1: 5216 stop",
     "DIM1/DIM3 > 1000; (DIM2 - DIM3)/DIM4 > 1000",
     "(DIM1/2, 0), (DIM1/2, DIM3), (DIM4/2, DIM3), (DIM4/2, DIM2), (-DIM4/2, DIM2),"
     "(-DIM4/2, DIM3), (-DIM1/2, DIM3), (-DIM1/2, 0), (DIM1/2, 0)",
     {4, 1, 8, 5}, "6 8 1.25 0.875"},

    {"BOX1", 17, 6, P, "p = DIM1/2 - DIM5; q = DIM6 - DIM1/2",
     "DIM5 + DIM6 >= DIM1: 5117; DIM3 + DIM4 >= DIM2: 5217 stop",
     "(DIM1 - DIM5 - DIM6)/DIM3 > 1000; (DIM1 - DIM5 - DIM6)/DIM4 > 1000;"
     "(DIM2 - DIM3 - DIM4)/DIM5 > 1000; (DIM2 - DIM3 - DIM4)/DIM6 > 1000",
     "(DIM1/2, 0), (DIM1/2, DIM2), (-DIM1/2, DIM2), (-DIM1/2, 0), (DIM1/2, 0);"
     "(p, DIM4), (p, DIM2 - DIM3), (q, DIM2 - DIM3), (q, DIM4), (p, DIM4)",
     {2, 1, 4, 3}, "6 5 1 0.75 0.75 0.625"},

    {"HEXA", 18, 3, P, "a = DIM2/2 - DIM1",
     "2 DIM1 >= DIM2: 5118 stop",
     "DIM2/DIM3 > 1000 stop; DIM2/DIM3 < 0.001 stop",
     "(a, 0), (DIM2/2, DIM3/2), (a, DIM3), (0, DIM3), (-a, DIM3), (-DIM2/2, DIM3/2), (-a, 0),"
     "(0, 0), (a, 0)",
     {4, 8, 2, 6}, "1 4 3"},

    {"HAT", 19, 4, P, "a = DIM3/2 - DIM2; b = DIM3/2 + DIM4",
     "2 DIM2 >= DIM1: 5119; 2 DIM2 >= DIM3: 5219 stop",
     "(DIM1 - 2 DIM2)/DIM2 > 1000; (DIM3 - 2 DIM2)/DIM2 > 1000; DIM4/DIM2 > 1000",
     "(a, DIM1 - DIM2), (a, 0), (b, 0), (b, DIM2), (DIM3/2, DIM2), (DIM3/2, DIM1),"
     "(-DIM3/2, DIM1), (-DIM3/2, DIM2), (-b, DIM2), (-b, 0), (-a, 0), (-a, DIM1 - DIM2),"
     "(a, DIM1 - DIM2)",
     {6, 3, 10, 7}, "4 0.75 6 2"},

    {"HAT1", 20, 5, P, "e = DIM4 + DIM5; g = DIM3/2 - DIM4",
     "DIM3 > DIM1: 5120; 2 DIM4 > DIM3: 5220; 2 DIM4 + DIM5 > DIM2: 5320 stop",
     "DIM1/DIM5 > 1000; (DIM3 - 2 DIM4)/DIM4 > 1000; (DIM1 - DIM3)/(2 DIM4) > 1000;"
     "(DIM2 - DIM5 - 2 DIM4)/DIM4 > 1000",
     "(DIM1/2, 0), (DIM1/2, e), (DIM3/2, e), (DIM3/2, DIM2), (-DIM3/2, DIM2), (-DIM3/2, e),"
     "(-DIM1/2, e), (-DIM1/2, 0), (DIM1/2, 0);"
     "(g, DIM5), (g, DIM2 - DIM4), (-g, DIM2 - DIM4), (-g, DIM5), (g, DIM5)",
     {8, 1, 5, 4}, "8 5 4 1 0.75"},

    {"DBOX", 21, 10, P, "l = DIM3 - DIM5/2; r = DIM3 + DIM5/2",
     "DIM4 + DIM5 + DIM6 >= DIM1: 5121 stop; DIM4 + DIM5/2 >= DIM3: 5221 stop;"
     "DIM6 + DIM5/2 >= DIM1 - DIM3: 5321 stop; DIM7 + DIM8 >= DIM2: 5421 stop;"
     "DIM9 + DIM10 >= DIM2: 5521 stop",
     "",
     "(0, 0), (DIM1, 0), (DIM1, DIM2), (0, DIM2), (0, 0);"
     "(DIM4, DIM8), (l, DIM8), (l, DIM2 - DIM7), (DIM4, DIM2 - DIM7), (DIM4, DIM8);"
     "(r, DIM10), (DIM1 - DIM6, DIM10), (DIM1 - DIM6, DIM2 - DIM9), (r, DIM2 - DIM9),"
     "(r, DIM10)",
     {1, 2, 3, 4}, "10 4 4 1 0.75 1.25 0.75 0.875 0.625 0.5"},

    {"TUBE2", 22, 2, T, "",
     "DIM2 >= DIM1: 5122 stop",
     "DIM1/DIM2 < 1.005",
     "DIM1, DIM2", {0, 0, 0, 0}, "3 1"},
};
// clang-format on

constexpr auto kShapes = compileRows(kRows);
// Adding or removing a row means changing this count as well.
static_assert(kShapes.size() == 22);

}  // namespace

// The view refers to a constant table with static storage, so it and pointers to its elements stay
// valid for the whole run.
std::span<const StandardShape> standardShapes() {
    return kShapes;
}

// The type is a field of eight characters padded with blanks and needs no terminator. "BOX"
// matches "BOX" followed by five blanks, but not "BOX1", where '1' meets the expected blank. A
// shorter terminated string fails at its null character, and nothing after the first difference is
// read.
bool shapeNameEquals(const char* type, std::string_view name) {
    // A longer name is refused up front; otherwise the loop would accept it on its first eight
    // characters.
    if (type == nullptr || name.size() > 8) return false;
    for (std::size_t i = 0; i < 8; ++i) {
        const char expected = i < name.size() ? name[i] : ' ';
        if (type[i] != expected) return false;
    }
    return true;
}

// Returns null for a null or unknown type, so callers must test the result. The pointer refers to
// the static table and is not to be freed.
const StandardShape* findStandardShape(const char* type) {
    for (const StandardShape& s : kShapes) {
        if (shapeNameEquals(type, s.name)) return &s;
    }
    return nullptr;
}

// Takes the bare name without padding: "BAR" is found here, while "BAR" with trailing blanks is
// not.
const StandardShape* standardShapeNamed(std::string_view name) {
    for (const StandardShape& s : kShapes) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Returns 0 when everything passes. It runs the same function that tested the examples during
// compilation; dims must hold at least shape.dims values.
int32_t checkDimensions(const StandardShape& shape, const double* dims, bool asBar) {
    return storedCode(shape, dims, asBar);
}

// Finds the text behind a code from checkDimensions by running the tests again, since a code alone
// can be ambiguous: both checks of BAR use 5103. With dimensions 3 and 0 the first does not fail,
// so "DIM2 <= 0" is returned. The dimensions must be the ones the code came from; an empty view
// means that no failing test has that code.
std::string_view failedCheck(const StandardShape& shape, int32_t code, const double* dims) {
    if (code == kRatioCode) {
        for (int i = 0; i < shape.ratioCount; ++i) {
            if (ratioFails(shape.ratios[i], dims)) return shape.ratios[i].text;
        }
        return {};
    }
    for (int i = 0; i < shape.checkCount; ++i) {
        const DimensionCheck& c = shape.checks[i];
        // Passing true for asBar lets code 5150 find its check; it has no effect on the others,
        // which ignore the flag.
        if (c.code == code && checkFails(c, dims, true)) return c.text;
    }
    return {};
}

// Evaluates the compiled formulas for actual dimensions. No checks are run here, so dimensions
// that fail checkDimensions still give coordinates, possibly of a crossed or inverted outline;
// call that first.
StationGeometry buildGeometry(const StandardShape& shape, const double* dims) {
    StationGeometry g;
    switch (shape.kind) {
        case ShapeKind::Circle:
            // Negative loop values mark the shapes without vertices, -1 for a circle and -2 for a
            // tube, and vertices then holds plain values instead of coordinate pairs.
            g.loops = -1;
            g.vertices[0] = shape.vertices[0][0](dims);
            return g;
        case ShapeKind::Tube:
            g.loops = -2;
            // For TUBE with dimensions 3 and 2 the outline "DIM1, DIM1 - DIM2" gives outer radius
            // 3 and wall thickness 1; TUBE2 with 3 and 1 states the thickness directly and gives
            // the same.
            g.vertices[0] = shape.vertices[0][0](dims);
            g.vertices[1] = shape.vertices[0][1](dims);
            return g;
        case ShapeKind::Polygon:
            break;
    }
    g.vertexCount = shape.vertexCount;
    g.loops = shape.loopCount;
    for (int i = 0; i < shape.vertexCount; ++i) {
        // Coordinates are stored in pairs, u at 2i and v at 2i + 1. BAR with dimensions 3 and 7
        // gives 1.5, 0, 1.5, 7, -1.5, 7, -1.5, 0 and again 1.5, 0 for the closing vertex.
        g.vertices[2 * i] = shape.vertices[i][0](dims);
        g.vertices[2 * i + 1] = shape.vertices[i][1](dims);
    }
    g.loopSizes = shape.loopSizes;
    // These numbers stay 1-based, so recovery vertex r has its u at vertices[2 * (r - 1)].
    g.recovery = shape.recovery;
    return g;
}

}  // namespace stdshape
