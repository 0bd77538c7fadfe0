// Feeds arbitrary bytes to the JSON model decoders as the HTTP client hands them an answer's
// body. A decoder may only succeed or throw DecodingError; a value it returns must print,
// convert for QML and read back equal from what it writes (decoded_models.h).
//
// With ZQV_FUZZ_MODEL=NAME every input is one answer of that model (its corpus folder holds
// plain answers); without it the first byte picks the model and the rest is the answer.
#include "fuzz/decoded_models.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace zqv::fuzz;

namespace {

const DecodedModel* onlyModel = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* name = std::getenv("ZQV_FUZZ_MODEL");
    if (!name)
        return 0;
    for (const DecodedModel& model : decodedModels) {
        if (std::strcmp(model.name, name) == 0)
            onlyModel = &model;
    }
    if (!onlyModel) {
        std::fprintf(stderr, "ZQV_FUZZ_MODEL: no model named %s\n", name);
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    if (onlyModel) {
        onlyModel->decode(QByteArray(text, qsizetype(size)));
        return 0;
    }
    if (size == 0)
        return 0;
    const DecodedModel& model = decodedModels[data[0] % std::size(decodedModels)];
    model.decode(QByteArray(text + 1, qsizetype(size - 1)));
    return 0;
}
