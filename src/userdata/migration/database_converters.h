#pragma once

#include <memory>
#include <vector>

#include "userdata/migration/data_converter.h"

// The steps that bring older bookmark and history databases up to date. They open the files for themselves, so the
// program's own stores must stay unused until they are done.
namespace pg {

// Version 4.7.5 kept the databases in the Documents folder. This copies them, raises the copies to schema 1.2, and only
// then makes them the stores' folder. The originals stay.
class PGDataConverter_V475toV5 : public VXDataConverter {
public:
    using VXDataConverter::VXDataConverter;

    static QString oldDataFolder();

    bool needConvert() const override;
    Status doConvertWithDelegate(const VXDataConverterDelegate& delegate) override;
};

// Raises the databases in the stores' folder to schema 1.3, each wholly or not at all.
class PGDataConverter_V506toV510 : public VXDataConverter {
public:
    using VXDataConverter::VXDataConverter;

    bool needConvert() const override;
    Status doConvertWithDelegate(const VXDataConverterDelegate& delegate) override;
};

// Both, in the order in which they run.
std::vector<std::unique_ptr<VXDataConverter>> databaseConverters();

}  // namespace pg
