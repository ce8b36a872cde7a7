/*
 * Merges the entries of the data files into one map, in the order in which ReadDataFiles returns
 * them.
 */
#include "content/texts.h"

#include "runtime/definition_store.h"
#include "runtime/json_text.h"

namespace Crovask
{
Texts ReadTexts(const std::filesystem::path& folder)
{
    using Entries = std::vector<std::pair<std::string, std::string>>;

    Texts texts;
    for (const DataFile& file : ReadDataFiles(folder))
    {
        // insert_or_assign replaces a text already held, where insert would keep it.
        for (auto& [key, text] : ReadJson<Entries>(file.Text, {.Style = Dialect::Content, .Source = file.Name}))
            texts.insert_or_assign(std::move(key), std::move(text));
    }
    return texts;
}
}
