// Symbol visibility for types shared between the kernel, the object model and components.
//
// Components build with hidden visibility; classes that cross a library boundary
// (interfaces, exceptions) are marked ZOV_SHARED so that their type information is one
// and the same in every library and they can be caught and cast across libraries.
#pragma once

#define ZOV_SHARED __attribute__((visibility("default")))
