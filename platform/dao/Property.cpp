#include "platform/dao/Property.h"

#include "platform/dao/DaoTypes.h"

namespace dao {

void Property::SetValue(const QVariant& value) {
    // A Yes/No property holds True or False whatever it is given.
    const QVariant stored = type_ == dbBoolean && !value.isNull() ? QVariant(value.toBool()) : value;
    if (store_) {
        const QVariant before = value_;
        value_ = stored;
        try {
            store_(*this);
        } catch (...) {
            value_ = before;
            throw;
        }
        return;
    }
    value_ = stored;
}

} // namespace dao
