/*
 * Adds the utility component classes to the type registry that the caller passes in.
 */
#include "util/UtilTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "util/Billboard.h"
#include "util/KPZLogger.h"
#include "util/RemoveAll.h"
#include "util/RenderersEnables.h"
#include "util/Rotate.h"

namespace sn {

void RegisterUtilTypes(TypeRegistry& types) {
  // The class is a template argument, so its declaration must come from a header included above.
  types.Register<Billboard>();
  types.Register<Rotate>();
  types.Register<RenderersEnables>();
  types.Register<RemoveAll>();
  types.Register<KPZLogger>();
}

}  // namespace sn
