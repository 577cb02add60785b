-- Rows of a new installation, common to both back ends: dates are 'yyyy-mm-dd' text and
-- booleans '0'/'1' literals, which both accept. Every statement ends with a semicolon at the
-- end of a line.

-- Directions of stock-in and stock-out documents: the Id multiplies the line quantities.
insert into putinsign (Id, Name) values (1, '正常入库');
insert into putinsign (Id, Name) values (-1, '入库退货');
insert into takeoutsign (Id, Name) values (1, '正常出库');
insert into takeoutsign (Id, Name) values (-1, '出库退货');

-- Cost methods by their number in the cost calculator.
insert into costing (Id, Name) values (0, '全月一次加权平均法');
insert into costing (Id, Name) values (1, '移动加权平均法');
insert into costing (Id, Name) values (2, '先进先出法');
insert into costing (Id, Name) values (3, '后进先出法');

-- The super user, who holds every right; a new database logs in with an empty password. His
-- personal desktop starts with the everyday entries, placed by the automatic arrangement.
insert into operator (LoginId, Password, Name, Contact, Note, Rights, Menus, Houses) values ('sa', '', '系统管理员', '', '', '', '入库登记=0,0
出库登记=0,0
仓库调拨=0,0
库存盘点=0,0
库存结转=0,0
库存一览表=0,0
货品=0,0
仓库=0,0
供货商=0,0
客户=0,0
公司信息=0,0
常用选项=0,0
分仓库存=0,0
存货汇总=0,0
存货明细账=0,0
仓库汇总=0,0
系统设置=0,0
操作员及权限=0,0', '');

-- Captions of ware, batch and client columns, which the options dialog lets the user rename.
insert into keyvalue (KeyId, Value) values (10, '品名');
insert into keyvalue (KeyId, Value) values (11, '规格');
insert into keyvalue (KeyId, Value) values (12, '品牌');
insert into keyvalue (KeyId, Value) values (13, '封装');
insert into keyvalue (KeyId, Value) values (14, '批号');
insert into keyvalue (KeyId, Value) values (16, '条码');
insert into keyvalue (KeyId, Value) values (17, '货位');
insert into keyvalue (KeyId, Value) values (20, '客户');
insert into keyvalue (KeyId, Value) values (21, '助查码');
insert into keyvalue (KeyId, Value) values (22, '客户名称');
insert into keyvalue (KeyId, Value) values (23, '联系人');
insert into keyvalue (KeyId, Value) values (24, '联系电话');
insert into keyvalue (KeyId, Value) values (25, '传真号码');
insert into keyvalue (KeyId, Value) values (26, '联系地址');
insert into keyvalue (KeyId, Value) values (27, '邮编');
insert into keyvalue (KeyId, Value) values (28, '网址');
insert into keyvalue (KeyId, Value) values (29, '电子信箱');
insert into keyvalue (KeyId, Value) values (30, '法人代表');
insert into keyvalue (KeyId, Value) values (31, '税号');
insert into keyvalue (KeyId, Value) values (32, '开户银行');
insert into keyvalue (KeyId, Value) values (33, '银行帐号');
insert into keyvalue (KeyId, Value) values (34, '备注');

-- No automatic backup until the administrator chooses a schedule and a folder.
insert into backup (TypeId, BackDir) values (0, '');

-- Pick lists, one entry per line: units, special characters, then ware names, models (规格),
-- brands and packages, which the user fills in.
insert into options (Key, Label, List) values (1, '计量单位', '个
件
只
把
台
套
箱
包
盒
袋
瓶
桶
卷
张
本
支
根
块
片
对
双
打
米
千克
克
吨
升
毫升');
insert into options (Key, Label, List) values (2, '特殊字符', '℃
±
×
÷
≤
≥
≠
≈
∞
√
°
‰
§
№
Ω
μ
Φ
￥
㎡
㎏
㎜
㎝
①
②
③
Ⅰ
Ⅱ
Ⅲ
※
☆
★
○
●
◎
□
■
△
▲
→
←
↑
↓');
insert into options (Key, Label, List) values (3, '品名', '');
insert into options (Key, Label, List) values (4, '规格', '');
insert into options (Key, Label, List) values (5, '品牌', '');
insert into options (Key, Label, List) values (6, '封装', '');

-- The upgrade script that brings in the whole of an older database file of this program placed
-- beside it (line 1 names the file; "%mdb" is that file's full path, attached under it).
insert into upgrade (Id, Version, SqlText) values (1, '从旧版数据库导入', 'lumora-old.db
// 从旧版数据库导入: 把本软件旧版的数据库文件复制到程序目录下, 命名为第一行的文件名.
// 导入旧文件中的全部数据(单据、资料、操作员、设置、打印模板等), 当前数据库中的这些数据将被替换.
cnf:将从程序目录下的旧版数据库文件导入全部数据, 当前数据库中的数据将被替换. 是否继续?
delete from backup
delete from link
delete from report
delete from syscols
delete from options
delete from keyvalue
delete from company
delete from operator
delete from carrydl
delete from carry
delete from regulatedl
delete from regulate
delete from movedl
delete from move
delete from takeoutdl
delete from takeout
delete from putindl
delete from putin
delete from takeoutsign
delete from putinsign
delete from takeoutype
delete from putintype
delete from employee
delete from department
delete from client
delete from supplier
delete from ware
delete from costing
delete from wareclass
delete from warehouse
insert into warehouse (Id, Name, Mgr, Tel, Note) select Id, Name, Mgr, Tel, Note from "%mdb".warehouse
insert into wareclass (Id, Code, Name, Note, SlfId, PrtId) select Id, Code, Name, Note, SlfId, PrtId from "%mdb".wareclass
insert into costing (Id, Name) select Id, Name from "%mdb".costing
insert into ware (Id, ClassId, Code, Name, PartNo, Brand, Package, Barcode, LookId, Unit, InPrice, OutPrice, MinQty, MaxQty, Location, Note, CostId) select Id, ClassId, Code, Name, PartNo, Brand, Package, Barcode, LookId, Unit, InPrice, OutPrice, MinQty, MaxQty, Location, Note, CostId from "%mdb".ware
insert into supplier (Id, Name, LookId, TaxId, Lawman, Bank, BankId, Linkman, Tel, Fax, Addr, Zip, Url, Email, Note) select Id, Name, LookId, TaxId, Lawman, Bank, BankId, Linkman, Tel, Fax, Addr, Zip, Url, Email, Note from "%mdb".supplier
insert into client (Id, Name, LookId, TaxId, Lawman, Bank, BankId, Linkman, Tel, Fax, Addr, Zip, Url, Email, Note) select Id, Name, LookId, TaxId, Lawman, Bank, BankId, Linkman, Tel, Fax, Addr, Zip, Url, Email, Note from "%mdb".client
insert into department (Id, Name, Manager, Tel, Fax, Address, Describe) select Id, Name, Manager, Tel, Fax, Address, Describe from "%mdb".department
insert into employee (Id, Name, Sex, Tel, Addr, Note) select Id, Name, Sex, Tel, Addr, Note from "%mdb".employee
insert into putintype (Id, Name, Corp, Dept) select Id, Name, Corp, Dept from "%mdb".putintype
insert into takeoutype (Id, Name, Corp, Dept) select Id, Name, Corp, Dept from "%mdb".takeoutype
insert into putinsign (Id, Name) select Id, Name from "%mdb".putinsign
insert into takeoutsign (Id, Name) select Id, Name from "%mdb".takeoutsign
insert into putin (Id, Code, UserCode, BizDate, HouseId, SignId, TypeId, SupplierId, DeptId, HandmanId, BatchNo, Fund, Billman, BillTime, Note, Checkman, CheckTime) select Id, Code, UserCode, BizDate, HouseId, SignId, TypeId, SupplierId, DeptId, HandmanId, BatchNo, Fund, Billman, BillTime, Note, Checkman, CheckTime from "%mdb".putin
insert into putindl (dlId, MastId, WareId, Qty, Price, Fund, dlNote) select dlId, MastId, WareId, Qty, Price, Fund, dlNote from "%mdb".putindl
insert into takeout (Id, Code, UserCode, BizDate, HouseId, SignId, TypeId, ClientId, DeptId, HandmanId, BatchNo, Fund, Billman, BillTime, Note, Checkman, CheckTime) select Id, Code, UserCode, BizDate, HouseId, SignId, TypeId, ClientId, DeptId, HandmanId, BatchNo, Fund, Billman, BillTime, Note, Checkman, CheckTime from "%mdb".takeout
insert into takeoutdl (dlId, MastId, WareId, Qty, Price, Fund, dlNote, Cost) select dlId, MastId, WareId, Qty, Price, Fund, dlNote, Cost from "%mdb".takeoutdl
insert into move (Id, Code, UserCode, BizDate, InId, OutId, HandmanId, Fund, Billman, BillTime, Note, Checkman, CheckTime) select Id, Code, UserCode, BizDate, InId, OutId, HandmanId, Fund, Billman, BillTime, Note, Checkman, CheckTime from "%mdb".move
insert into movedl (dlId, MastId, WareId, Qty, Price, Fund, dlNote) select dlId, MastId, WareId, Qty, Price, Fund, dlNote from "%mdb".movedl
insert into regulate (Id, Code, UserCode, BizDate, HouseId, HandmanId, Fund, Billman, BillTime, Note, Checkman, CheckTime) select Id, Code, UserCode, BizDate, HouseId, HandmanId, Fund, Billman, BillTime, Note, Checkman, CheckTime from "%mdb".regulate
insert into regulatedl (dlId, MastId, WareId, BookQty, ReguQty, Qty, Price, Fund, dlNote) select dlId, MastId, WareId, BookQty, ReguQty, Qty, Price, Fund, dlNote from "%mdb".regulatedl
insert into carry (Id, EndDate) select Id, EndDate from "%mdb".carry
insert into carrydl (dlId, MastId, HouseId, WareId, Qty, Price, Fund) select dlId, MastId, HouseId, WareId, Qty, Price, Fund from "%mdb".carrydl
insert into operator (LoginId, Password, Name, Contact, Note, Rights, Menus, Houses) select LoginId, Password, Name, Contact, Note, Rights, Menus, Houses from "%mdb".operator
insert into company (Id, CompanyName, Manager, Tel, Fax, Address, Zip, Profile, Updated) select Id, CompanyName, Manager, Tel, Fax, Address, Zip, Profile, Updated from "%mdb".company
insert into keyvalue (KeyId, Value, Vint, Vstr, Vfloat, Vbool) select KeyId, Value, Vint, Vstr, Vfloat, Vbool from "%mdb".keyvalue
insert into options (Key, Label, List) select Key, Label, List from "%mdb".options
insert into syscols (F02, F06) select F02, F06 from "%mdb".syscols
insert into report (Id, GrpId, Title, Fr3File) select Id, GrpId, Title, Fr3File from "%mdb".report
insert into link (Id, GroupId, Title, lpFile, lpParameters, Note) select Id, GroupId, Title, lpFile, lpParameters, Note from "%mdb".link
insert into backup (TypeId, BackDir) select TypeId, BackDir from "%mdb".backup');
