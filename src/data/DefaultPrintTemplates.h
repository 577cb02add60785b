#pragma once

class TDatabase;

// The default print templates shipped in resources/print (print/templates.txt lists them, one
// "Id<TAB>GrpId<TAB>Title<TAB>file" line each).
//
// Inserts the default template of every print group that has no template yet. A group that
// holds any template (the default one, perhaps changed by the user, or the user's own) is left
// as it is. A default whose Id another template already uses takes the largest Id plus one.
// A new database gets every default with its listed Id; an upgraded one gets what it lacks.
// Throws EDatabaseError when a statement fails or a template is missing from the resources.
// Returns how many templates it inserted.
int InsertMissingDefaultTemplates(TDatabase& db);
