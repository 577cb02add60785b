#pragma once

class QIcon;

// The pictures of the class tree, by their number in the program's image list: 5 every
// ware, 22 a class, 23 a fixed group of classes ("已分类", "未分类").
QIcon WareClassIcon(int image);
