#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace tv {

// An entry of a pick-list: the text shown and the value it stands for.
struct Choice {
    QString text;
    QVariant value;
};
using Choices = std::vector<Choice>;

} // namespace tv
