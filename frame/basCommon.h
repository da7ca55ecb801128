#pragma once

// The module basCommon: small routines every subsystem uses.
#include "frame/basCommonDb.h"
#include "frame/basCommonErrors.h"
#include "frame/basCommonFiles.h"
#include "frame/basCommonOdbc.h"
#include "frame/basCommonSql.h"
#include "frame/basCommonNavigator.h"
