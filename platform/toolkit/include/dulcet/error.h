// Error report of the FE toolkit: the status word every toolkit object carries, the
// process-wide report hook and its default handler, and the status accessor.
//
// A failing toolkit function stores its code in the object's status and reports
// (function name, code, detail) through vsy_ErrorHook. The caller reads and clears the
// status with vis_ObjectError after each call.
#pragma once

#include <cstdint>
#include <cstdio>

namespace dulcet {

// Status codes of the toolkit.
enum SysError : int32_t {
    SYS_ERROR_NONE = 0,
    SYS_ERROR_VALUE = 1,
    SYS_ERROR_ENUM = 2,
    SYS_ERROR_OBJECTTYPE = 3,
    SYS_ERROR_MEMORY = 4,
    SYS_ERROR_NULLOBJECT = 5,
    SYS_ERROR_FILE = 6,
    SYS_ERROR_COMPUTE = 7,
    SYS_ERROR_OPERATION = 8,
    SYS_ERROR_OVERFLOW = 9,
    SYS_ERROR_UNDERFLOW = 10,
    SYS_ERROR_UNKNOWN = 11,
    SYS_ERROR_FORMAT = 12,
    SYS_ERROR_SEVERE = 13,
};

// Every toolkit object begins with its status code (0 when no failure is pending).
struct ToolkitObject {
    int32_t status = SYS_ERROR_NONE;
};

// Sets the object's status and reports the failure through the hook.
void fail(ToolkitObject& object, const char* function, int32_t code, const char* detail = "");

}  // namespace dulcet

// Report hook: (function name, code, detail text). Process-wide, initialised to
// vsy_ErrorDefaultHandler; nothing in the system replaces it.
using vsy_ErrorHandler = void (*)(const char* name, int32_t code, const char* detail);
extern vsy_ErrorHandler vsy_ErrorHook;

// Prints to vsy_ErrorStream() (standard output when none is set): a blank line;
// "%s: ierr= %d" when a name is given; the message-table line for codes 1 to 13;
// the detail when it is not empty. A null name or detail counts as absent.
void vsy_ErrorDefaultHandler(const char* name, int32_t code, const char* detail);

// Calls the hook with the three values; ReportCode passes an empty detail.
void vsy_ErrorReport(const char* name, int32_t code, const char* detail);
void vsy_ErrorReportCode(const char* name, int32_t code);

// The stream reports go to; standard output when none has been set.
FILE* vsy_ErrorStream();

// Returns the object's status code and resets it to 0. A null object gives 0.
int32_t vis_ObjectError(dulcet::ToolkitObject* object);

// The message-table line of a code 0 to 13, or null for any other code.
const char* vsy_ErrorMessageLine(int32_t code);
