#include "catalog/CodePool.h"

#include "data/DataModule.h"

namespace tv::CodePool {

std::vector<FreeCode> freeCodes(const Database&, const QString&) {
    return {};
}

bool assignCode(Database&, const QVariant&, const QVariant&, bool) {
    return false;
}

bool releaseCode(Database&, const QVariant&) {
    return false;
}

bool isHeld(const Database&, const QVariant&) {
    return false;
}

void afterSave(Database&, const QVariant&, const QVariant&, bool, const QVariant&) {}

void afterDelete(Database&, const QVariantList&) {}

Dependents dependents(const Database&, int) {
    return {};
}

QString deleteQuestion(int, const Dependents&) {
    return {};
}

void deleteWithDependents(Database&, int) {}

Filter viewFilter(View) {
    return {};
}

QString caption(qint64, View) {
    return {};
}

void refreshViews(DataModule&) {}

} // namespace tv::CodePool
