// Nothing of its own: the target makes the precompiled header the tests share.
