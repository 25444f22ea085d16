#pragma once

class QTreeWidgetItem;

// Deleting what a lesson tree item stands for, after the learner's Yes: a
// lesson's folder, or a material's present lessons and then its list file
// and node. A lesson open in the study window is never deleted. A deleted
// lesson stays in the tree, shown as missing, so that it can be fetched
// again; list files are never rewritten.

// -1 for the root; 0 when the learner said No or a lesson to delete is open
// in the study window; 1 otherwise, whether or not anything was deleted.
int delete_tree_item(QTreeWidgetItem* item);
