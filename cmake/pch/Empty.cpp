// The precompiled headers need a unit to hang on.
