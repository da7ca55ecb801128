#pragma once

#include "platform/dao/Collection.h"
#include "platform/dao/Property.h"

namespace dao {

// The Properties collection of a database, table or field; a missing name is 3270.
using Properties = Collection<Property>;

} // namespace dao
