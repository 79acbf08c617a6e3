#pragma once

#include "ObjectPropertyView.h"

namespace PropertyView {

// The selected objects' parameters, calculated quantities with the count of objects, and
// reinforcement, folded into one row per caption.
class ObjectParametersView final : public ObjectPropertyView
{
    Q_OBJECT

public:
    explicit ObjectParametersView(QWidget *parent = nullptr);

protected:
    boost::optional<GroupMap>
    buildProperties(const std::vector<Tolvo::IModelObjectPtr> &objects) override;
};

} // namespace PropertyView
