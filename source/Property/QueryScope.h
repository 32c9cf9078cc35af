// The scope of a solver query: the mesh part whose meshes the query reads, found from the
// object a client hands to setQueryScope. Both queries (BeamSpanQuery, ShellSectionQuery)
// resolve it here.
#pragma once

#include <unicode/unistr.h>

#include "ZOV/QOB/IQOBMeshPartInterface.h"
#include "ZOV/QOB/ObjectModelTypes.h"

namespace ZOV::QOB::pattern {

// The user error of a query's setSolverDataFormat once the query has read its data.
inline constexpr const char16_t* kFormatAfterDataText =
    u"Any \"setSolverDataFormat\" calls must be made before any other solver related calls";

// Sets `scope` to the mesh part of `object`:
//   - an empty `object` throws the user error `nullMessage` and changes nothing;
//   - otherwise the object's type name is read and `scope` emptied, then by type name:
//     "Part::Part": the Part's only mesh part (none when it has none or several);
//     "CompPart::FEPartRep": the same of its parent Part (none without parent);
//     "Part::MeshPart": the object itself;
//     "Part::MeshBody": its parent;
//     "Regions::ApplicationRegion", "Regions::Communicator": the parent of the region's mesh
//       body (none without mesh body);
//     any other type: none;
//   - no mesh part found throws the user error "Cannot find a MeshPart interface from object
//     of type <type name>", with `scope` left empty.
// The casts on the way are checked: an object of one of these types without the interface
// its type stands for (a Part representation whose parent is no Part, a body whose parent is
// no mesh part) throws the cast exception, `scope` left empty.
void setQueryScope(const ObjectPtr& object, const char16_t* nullMessage, MeshPartPtr& scope);

}  // namespace ZOV::QOB::pattern
