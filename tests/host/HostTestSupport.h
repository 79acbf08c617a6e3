#pragma once

#include <StandInHost.h>

#include <comdef.h>
#include <gtest/gtest.h>

#include <QString>

#include <vector>

// The stand-in host over the sample model, with the application created as a plug-in does it.
class SampleHostTest : public testing::Test
{
protected:
    SampleHostTest();

    Tolvo::IModelObjectCollectionPtr objects() const;

    Host::StandInHost host{QStringLiteral(VORIN_SAMPLE_MODEL)};
    Tolvo::IApplicationPtr application;
};

std::vector<TolvoObjectId> idsOf(SAFEARRAY *array); // destroys the array
QString text(const _bstr_t &value);
_bstr_t bstr(const QString &value);
