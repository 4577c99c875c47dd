/* Resource ids shared by the .rc script and the code (plain defines: windres reads this). */
#ifndef TAGSMITH_RESOURCE_IDS_H
#define TAGSMITH_RESOURCE_IDS_H

#define IDI_TAGSMITH 1

/* The colour words: 100 + the colour digit. */
#define IDB_WORD_SCHWARZ 100
#define IDB_WORD_ROT 101
#define IDB_WORD_GRUEN 102
#define IDB_WORD_GELB 103
#define IDB_WORD_BLAU 104
#define IDB_WORD_HELLBLAU 105
#define IDB_WORD_PINK 106
#define IDB_WORD_WEISS 107

/* The command pictures: 32 x 16, a normal and a disabled image side by side. */
#define IDB_DOOR 200
#define IDB_BULB 201
#define IDB_GLOBE 202
#define IDB_MAILBOX 203
#define IDB_TICK 204

#define IDB_NONE 0

#endif
