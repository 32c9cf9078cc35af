/*
 * Turns a ZOVResult_22_9 into a thrown QOBException that carries its code and text, and builds
 * failed results that hold one text parameter.
 */
#include "ZOV/QOB/QOBException.h"

namespace ZOV::QOB {

QOBException::~QOBException() = default;
DependencyManagerException::~DependencyManagerException() = default;

void QOBException::throwResult(const ZOVResult_22_9& result) {
    QOBException e(false);
    e.setCode(result.getCode());
    e.setText(result.toString(0, 1));
    e.throwit("ZOVException");
}

ZOVResult_22_9 failure(int32_t code, const icu::UnicodeString& text) {
    ZOVResult_22_9 result(code);
    result.addParam(text);
    return result;
}

}  // namespace ZOV::QOB
