/*
 * Opens the speech engine's shared library at run time and fills a table of function pointers from
 * it. The first call settles the outcome, table or null, for the whole process, so a library
 * installed later goes unnoticed until a restart.
 */
#include "runner/channels/espeak_library.h"

#include <dlfcn.h>

namespace tolvane {

namespace {

// The pointer type is deduced from the field passed in, so the cast follows the field's
// declaration.
template <typename Function>
bool resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace

const EspeakLibrary* EspeakLibrary::load()
{
    // A function-local static is initialised once even when threads race; the others wait for the
    // result.
    static const EspeakLibrary* const loaded = []() -> const EspeakLibrary* {
        // Kept open for the life of the process, like a linked library.
        void* library = dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            return nullptr;
        }
        static EspeakLibrary functions;
        // The chain stops at the first missing symbol and the partly filled table stays hidden
        // behind null, so a non-null result has all of its pointers set.
        const bool complete = resolve(library, "espeak_ng_InitializePath", functions.ng_InitializePath)
                              && resolve(library, "espeak_ng_Initialize", functions.ng_Initialize)
                              && resolve(library, "espeak_ng_InitializeOutput", functions.ng_InitializeOutput)
                              && resolve(library, "espeak_ng_SetVoiceByName", functions.ng_SetVoiceByName)
                              && resolve(library, "espeak_ng_ClearErrorContext", functions.ng_ClearErrorContext)
                              && resolve(library, "espeak_ng_GetSampleRate", functions.ng_GetSampleRate)
                              && resolve(library, "espeak_ng_Synthesize", functions.ng_Synthesize)
                              && resolve(library, "espeak_SetSynthCallback", functions.SetSynthCallback)
                              && resolve(library, "espeak_GetCurrentVoice", functions.GetCurrentVoice)
                              && resolve(library, "espeak_ListVoices", functions.ListVoices)
                              && resolve(library, "espeak_SetParameter", functions.SetParameter);
        return complete ? &functions : nullptr;
    }();
    return loaded;
}

}  // namespace tolvane
