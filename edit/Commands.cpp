/*
 * Builds one shared document on first use, then the commands that refer to it.
 */
#include "Commands.h"

LevelCommands& LevelCommands::Instance() {
    static LevelDocument document;
    static LevelCommands commands(document);
    return commands;
}
