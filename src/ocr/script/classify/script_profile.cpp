/*
 * Loads the one or two model files that a profile names into one `ClassModel`, and passes on the
 * error of the first file that fails.
 */
#include "ocr/script/classify/script_profile.h"

namespace pg::ocr::script {

Result<ClassModel> load_model(const ScriptProfile& profile, const std::filesystem::path& data_directory) {
    const ClassTable& classes = profile.classes();
    auto first = ModelSet::load(data_directory / profile.model);
    if (!first) return fail(first.error());
    // The class counts must agree, so a class added to or removed from the table makes an existing
    // model file fail here.
    if (first->class_count() != classes.size())
        return fail("ClassModel", kOperationFailed, std::string(profile.model) + " is the model of another script");
    ClassModel model{classes, std::move(*first), std::nullopt};
    if (profile.second_model.empty()) return model;

    auto second = ModelSet::load(data_directory / profile.second_model);
    if (!second) return fail(second.error());
    model.second_set = std::move(*second);
    return model;
}

}  // namespace pg::ocr::script
