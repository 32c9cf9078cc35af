// The three entry points every loadable component exports, with undecorated names.
//
//   ZOV_Comp_Init(publisher): builds the component's factory, which publishes itself
//       to the publisher; returns 0 when a factory was published.
//   ZOV_Comp_Info(key): the component-information value of a key ("" when unknown).
//   ZOV_Get_ServiceVersionTable(table): fills (here: empties) the service version table.
#pragma once

#include <unicode/unistr.h>

#include <cstdint>
#include <string>

#include "ZOV/Framework.h"
#include "ZOV/ZOVSequence.h"

namespace ZOV {
using ZOVPublisherPointer = ZOVSmartPointer<Framework::ZOVIServicePublisherInterface>;
using ZOVServiceVersionTable = ZOVSequence<icu::UnicodeString>;
}  // namespace ZOV

using ZOV_Comp_Init_Fn = int32_t (*)(ZOV::ZOVPublisherPointer& publisher);
using ZOV_Comp_Info_Fn = std::string (*)(std::string key);
using ZOV_Get_ServiceVersionTable_Fn = void (*)(ZOV::ZOVServiceVersionTable& table);

#define ZOV_COMPONENT_ENTRY extern "C" __attribute__((visibility("default")))
