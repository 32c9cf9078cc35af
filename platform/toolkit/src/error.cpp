/*
 * Maps error codes to text and passes reports through a replaceable hook. Toolkit methods call
 * fail, which stores the code on the object and then invokes the hook; the default handler prints
 * to the selected stream. The caller can later collect the stored code with vis_ObjectError.
 */
#include "dulcet/error.h"

namespace {

// Names are padded to a common width before the text, exactly as the toolkit prints them.
constexpr const char* kMessageTable[] = {
    "SYS_ERROR_NONE        No error recorded.  This value is zero",
    "SYS_ERROR_VALUE       Argument with an improper value",
    "SYS_ERROR_ENUM        Argument is not a valid option",
    "SYS_ERROR_OBJECTTYPE  Argument is not a valid object type",
    "SYS_ERROR_MEMORY      Memory allocation failure",
    "SYS_ERROR_NULLOBJECT  A NULL object pointer has been encountered",
    "SYS_ERROR_FILE        File access failure",
    "SYS_ERROR_COMPUTE     A compute error has occurred",
    "SYS_ERROR_OPERATION   An operation failed in current state",
    "SYS_ERROR_OVERFLOW    A data structure overflow has occurred",
    "SYS_ERROR_UNDERFLOW   A data structure underflow has occurred",
    "SYS_ERROR_UNKNOWN     An error of unknown type has occurred",
    "SYS_ERROR_FORMAT      Improper or incomplete file format",
    "SYS_ERROR_SEVERE      Severe internal error has occurred",
};

FILE* g_errorStream = nullptr;

}  // namespace

// Reports call this pointer without a null test, so a replacement must be a valid function.
vsy_ErrorHandler vsy_ErrorHook = vsy_ErrorDefaultHandler;

const char* vsy_ErrorMessageLine(int32_t code) {
    // The code is the table index, so entries must stay in code order and both range checks must
    // follow the table's size.
    if (code < 0 || code > 13) return nullptr;
    return kMessageTable[code];
}

FILE* vsy_ErrorStream() { return g_errorStream != nullptr ? g_errorStream : stdout; }

void vsy_ErrorDefaultHandler(const char* name, int32_t code, const char* detail) {
    FILE* out = vsy_ErrorStream();
    std::fputs("\n", out);
    if (name != nullptr) std::fprintf(out, "%s: ierr= %d\n", name, code);
    // Code 0 and unknown codes print no message text, though the name line still shows the number.
    if (code >= 1 && code <= 13) std::fprintf(out, "%s\n", kMessageTable[code]);
    if (detail != nullptr && detail[0] != '\0') std::fprintf(out, "%s\n", detail);
    std::fflush(out);
}

void vsy_ErrorReport(const char* name, int32_t code, const char* detail) {
    vsy_ErrorHook(name, code, detail);
}

void vsy_ErrorReportCode(const char* name, int32_t code) { vsy_ErrorHook(name, code, ""); }

int32_t vis_ObjectError(dulcet::ToolkitObject* object) {
    if (object == nullptr) return 0;
    const int32_t code = object->status;
    // Reading clears the status, so a second call returns 0 until another failure occurs.
    object->status = 0;
    return code;
}

namespace dulcet {

void fail(ToolkitObject& object, const char* function, int32_t code, const char* detail) {
    // The status is set before reporting so a hook can already see it. A later failure overwrites
    // a code not yet collected.
    object.status = code;
    vsy_ErrorReport(function, code, detail != nullptr ? detail : "");
}

}  // namespace dulcet
