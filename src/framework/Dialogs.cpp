/*
 * Shows the modal message box and the folder chooser through the current platform, and registers
 * the dialog classes. When an ending has been asked for, each returns at once without showing
 * anything. Otherwise the platform call runs while a DialogLoopRunning object is alive.
 */
#include "Dialogs.h"

#include "Application.h"
#include "FolderItem.h"
#include "Platform.h"

namespace fw {

void MsgBox(const String& text)
{
    // Nobody is to be kept waiting for an answer while the program ends.
    if (EndingRequested()) return;
    DialogLoopRunning running;
    CurrentPlatform().ShowMessage(text);
}

const ClassRecord& FolderItemDialog::Lookup()
{
    static const ClassRecord record = [] {
        ClassRecord r = ClassRecord::Derive("FolderItemDialog", &Object::Lookup());
        r.Method("ShowModal");
        return r;
    }();
    return record;
}

const ClassRecord& SelectFolderDialog::Lookup()
{
    static const ClassRecord record = ConcreteClass<SelectFolderDialog>("SelectFolderDialog", &FolderItemDialog::Lookup());
    return record;
}

std::shared_ptr<FolderItem> FolderItemDialog::ShowModal()
{
    // Returns null, as a cancel would, so callers need no separate ending check.
    if (EndingRequested()) return nullptr;
    FolderDialogTexts texts{actionButtonCaption_, title_, promptText_,
                            initialDirectory_ ? initialDirectory_->AbsolutePath() : String()};
    std::optional<String> chosen;
    {
        // Scoped to the platform call only, so GetFolderItem runs after it is gone.
        DialogLoopRunning running;
        chosen = CurrentPlatform().ChooseFolder(texts);
    }
    if (!chosen) return nullptr;
    // Gives null when the chosen path no longer exists.
    return GetFolderItem(*chosen);
}

} // namespace fw
