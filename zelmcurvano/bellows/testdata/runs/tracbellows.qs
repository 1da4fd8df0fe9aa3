/**
* From : Zelm-Curvano
* created on 16/12/2026
*
* Données provenant de (formes) : ROOT/bellows_lines/compact.txt
* Données provenant de (liaisons) : ROOT/pct_files/links.pct
* Données provenant de bordures de largeur : 2.12132
*
*  1 y=0* x + 0	 : main
*  2 y=0.3519917* x + 89.69044	 : main
*  3 y=0* x + 202.8883	 : main
*  4 y=0.1296165* x + 294.8247	 : main
*  5 y=0* x + 389.4872	 : main
*  6 y=-5.852812* x + 0	 : secondary
*  7 y=-5.852811* x + 593.7625	 : secondary
*  8 y=-5.852812* x + 593.7625	 : secondary
*  9 y=-5.852811* x + 1.431057E-05	 : secondary
*  10 y=-16.82989* x + -380.5216	 : secondary
*  11 y=-16.83002* x + 1326.865	 : secondary
*  12 y=-16.82959* x + 1326.838	 : secondary
*  13 y=-16.82975* x + -380.5161	 : secondary
*  14 y=0* x + 0	 : secondary
*  15 y=0.3519917* x + 89.69044	 : secondary
*  16 y=0* x + 202.9171	 : secondary
*  17 y=0.1192574* x + 294.4313	 : secondary
*  18 y=0* x + 389.5177	 : secondary
*  19 y=-5.852813* x + 35.62549	 : secondary
*  20 y=-5.852811* x + 593.7625	 : secondary
*  21 y=-5.852813* x + 558.6458	 : secondary
*  22 y=-5.852807* x + 0.5089122	 : secondary
*  23 y=-16.82987* x + -244.2357	 : secondary
*  24 y=-16.83004* x + 1475.452	 : secondary
*  25 y=-16.82986* x + 1340.799	 : secondary
*  26 y=-16.82974* x + -378.8693	 : secondary
*
* longueur lignes principales et leurs bordures
*
*  1 length = 101.449096679688	 ; main
*  1 length = 0	 ; border 1
*  1 length = 101.449096679688	 ; border 2
*  2 length = 101.449096679688	 ; main
*  2 length = 101.449096220645	 ; border 1
*  2 length = 101.449096220645	 ; border 2
*  3 length = 101.449096679688	 ; main
*  3 length = 101.449096679688	 ; border 1
*  3 length = 101.449096679688	 ; border 2
*  4 length = 101.515953063965	 ; main
*  4 length = 101.51595649131	 ; border 1
*  4 length = 101.51595649131	 ; border 2
*  5 length = 101.449096679688	 ; main
*  5 length = 101.449100494385	 ; border 1
*  5 length = 0	 ; border 2
*
* longueur lignes secondaires
*
*  6 length = 85.8283920288086	 ; secondary
*  7 length = 120.000007629395	 ; secondary
*  8 length = 85.8283996582031	 ; secondary
*  9 length = 120.000015258789	 ; secondary
*  10 length = 86.9279479980469	 ; secondary
*  11 length = 99.9999389648438	 ; secondary
*  12 length = 86.9280776977539	 ; secondary
*  13 length = 100.000068664551	 ; secondary
*  14 length = 95.3621978759766	 ; secondary
*  15 length = 95.362190246582	 ; secondary
*  16 length = 95.3621978759766	 ; secondary
*  17 length = 102.179962158203	 ; secondary
*  18 length = 102.179901123047	 ; secondary
*  19 length = 87.8786773681641	 ; secondary
*  20 length = 120.000007629395	 ; secondary
*  21 length = 87.8786773681641	 ; secondary
*  22 length = 119.999908447266	 ; secondary
*  23 length = 87.8787307739258	 ; secondary
*  24 length = 100.000045776367	 ; secondary
*  25 length = 87.8787155151367	 ; secondary
*  26 length = 99.9999771118164	 ; secondary
*
*/
var doc;       // current document
var view;      // current document view
var redpen;
var bluepen;
var greenpen;
redpen=new Pen(255,0,0);
bluepen=new Pen(0,0,255);
greypen1=new Pen(100,100,100);
greypen2=new Pen(200,200,200);
blackpen1=new Pen(0,0,0);
greenpen1=new Pen(0,255,0);
greenpen2=new Pen(0,125,0);


var sidepen;
var toppen;
sidepen =new Pen(255,255,0);
toppen=new Pen(255,0,255);
function main(){
doc = new Document;
view = new View;
var layers=['signature', 'edges', 'links', 'right', 'left', 'top', 'bottom', 'diagonals', ''];
output_l1_c1();output_l1_c2();
output_l0();
diagonals();
output_l2();

fsignature()
}
function fsignature() {
doc.addLayer('signature',bluepen);
doc.setActiveLayer('signature');
var text;
text = new Text(doc,"from Zelm-Curvano 6 : 16/12/2026 ; cam",'standard',0.0,-5.0,3.0,0.0,1.0,'Top','Left');
doc.addEntity(text);}


function output_l1_c1() {
doc.addLayer('edges_c1',bluepen);
doc.setActiveLayer('edges_c1');


var pta1, ptb1;
pta1= new Vector(0,0);
ptb1=new Vector(101.449096679688,0);
var lin1;
lin1= new Line(doc,pta1,ptb1);
doc.addEntity(lin1);
var pta2, ptb2;
pta2= new Vector(-14.4549999237061,84.6024017333984);
ptb2=new Vector(81.2389984130859,118.28589630127);
var lin2;
lin2= new Line(doc,pta2,ptb2);
doc.addEntity(lin2);
var pta3, ptb3;
pta3= new Vector(66.7839965820312,202.888305664062);
ptb3=new Vector(-34.6651000976562,202.888305664062);
var lin3;
lin3= new Line(doc,pta3,ptb3);
doc.addEntity(lin3);
var pta4, ptb4;
pta4= new Vector(-39.8210983276367,289.663208007812);
ptb4=new Vector(60.8526992797852,302.712188720703);
var lin4;
lin4= new Line(doc,pta4,ptb4);
doc.addEntity(lin4);
var pta5, ptb5;
pta5= new Vector(55.6966018676758,389.487213134766);
ptb5=new Vector(-45.752498626709,389.487213134766);
var lin5;
lin5= new Line(doc,pta5,ptb5);
doc.addEntity(lin5);
var pta6, ptb6;
pta6= new Vector(0,0);
ptb6=new Vector(-14.4549999237061,84.6024017333984);
var lin6;
lin6= new Line(doc,pta6,ptb6);
doc.addEntity(lin6);
var pta7, ptb7;
pta7= new Vector(101.449096679688,0);
ptb7=new Vector(81.2389984130859,118.28589630127);
var lin7;
lin7= new Line(doc,pta7,ptb7);
doc.addEntity(lin7);
var pta8, ptb8;
pta8= new Vector(81.2389984130859,118.28589630127);
ptb8=new Vector(66.7839965820312,202.888305664062);
var lin8;
lin8= new Line(doc,pta8,ptb8);
doc.addEntity(lin8);
var pta9, ptb9;
pta9= new Vector(-14.4549999237061,84.6024017333984);
ptb9=new Vector(-34.6651000976562,202.888305664062);
var lin9;
lin9= new Line(doc,pta9,ptb9);
doc.addEntity(lin9);
var pta10, ptb10;
pta10= new Vector(-34.6651000976562,202.888305664062);
ptb10=new Vector(-39.8210983276367,289.663208007812);
var lin10;
lin10= new Line(doc,pta10,ptb10);
doc.addEntity(lin10);
var pta11, ptb11;
pta11= new Vector(66.7839965820312,202.888305664062);
ptb11=new Vector(60.8526992797852,302.712188720703);
var lin11;
lin11= new Line(doc,pta11,ptb11);
doc.addEntity(lin11);
var pta12, ptb12;
pta12= new Vector(60.8526992797852,302.712188720703);
ptb12=new Vector(55.6966018676758,389.487213134766);
var lin12;
lin12= new Line(doc,pta12,ptb12);
doc.addEntity(lin12);
var pta13, ptb13;
pta13= new Vector(-39.8210983276367,289.663208007812);
ptb13=new Vector(-45.752498626709,389.487213134766);
var lin13;
lin13= new Line(doc,pta13,ptb13);
doc.addEntity(lin13);
}
function output_l1_c2() {
doc.addLayer('edges_c2',bluepen);
doc.setActiveLayer('edges_c2');
var pta14, ptb14;
pta14= new Vector(6.08690023422241,0);
ptb14=new Vector(101.449096679688,0);
var lin14;
lin14= new Line(doc,pta14,ptb14);
doc.addEntity(lin14);
var pta15, ptb15;
pta15= new Vector(-8.71339988708496,86.6233978271484);
ptb15=new Vector(81.2389984130859,118.28589630127);
var lin15;
lin15= new Line(doc,pta15,ptb15);
doc.addEntity(lin15);
var pta16, ptb16;
pta16= new Vector(60.7790985107422,202.917098999023);
ptb16=new Vector(-34.5830993652344,202.917098999023);
var lin16;
lin16= new Line(doc,pta16,ptb16);
doc.addEntity(lin16);
var pta17, ptb17;
pta17= new Vector(-31.781400680542,290.64111328125);
ptb17=new Vector(69.6796035766602,302.741088867188);
var lin17;
lin17= new Line(doc,pta17,ptb17);
doc.addEntity(lin17);
var pta18, ptb18;
pta18= new Vector(56.5233993530273,389.517700195312);
ptb18=new Vector(-45.6565017700195,389.517700195312);
var lin18;
lin18= new Line(doc,pta18,ptb18);
doc.addEntity(lin18);
var pta19, ptb19;
pta19= new Vector(6.08690023422241,0);
ptb19=new Vector(-8.71339988708496,86.6233978271484);
var lin19;
lin19= new Line(doc,pta19,ptb19);
doc.addEntity(lin19);
var pta20, ptb20;
pta20= new Vector(101.449096679688,0);
ptb20=new Vector(81.2389984130859,118.28589630127);
var lin20;
lin20= new Line(doc,pta20,ptb20);
doc.addEntity(lin20);
var pta21, ptb21;
pta21= new Vector(75.5793991088867,116.293701171875);
ptb21=new Vector(60.7790985107422,202.917098999023);
var lin21;
lin21= new Line(doc,pta21,ptb21);
doc.addEntity(lin21);
var pta22, ptb22;
pta22= new Vector(-14.3730001449585,84.6313018798828);
ptb22=new Vector(-34.5830993652344,202.917098999023);
var lin22;
lin22= new Line(doc,pta22,ptb22);
doc.addEntity(lin22);
var pta23, ptb23;
pta23= new Vector(-26.5690002441406,202.917098999023);
ptb23=new Vector(-31.781400680542,290.64111328125);
var lin23;
lin23= new Line(doc,pta23,ptb23);
doc.addEntity(lin23);
var pta24, ptb24;
pta24= new Vector(75.6109008789062,202.917098999023);
ptb24=new Vector(69.6796035766602,302.741088867188);
var lin24;
lin24= new Line(doc,pta24,ptb24);
doc.addEntity(lin24);
var pta25, ptb25;
pta25= new Vector(61.7358016967773,301.793701171875);
ptb25=new Vector(56.5233993530273,389.517700195312);
var lin25;
lin25= new Line(doc,pta25,ptb25);
doc.addEntity(lin25);
var pta26, ptb26;
pta26= new Vector(-39.7251014709473,289.693786621094);
ptb26=new Vector(-45.6565017700195,389.517700195312);
var lin26;
lin26= new Line(doc,pta26,ptb26);
doc.addEntity(lin26);
}

function output_l0() {
doc.addLayer('borders',blackpen1);
doc.setActiveLayer('borders');
var pta28, ptb28;
pta28= new Vector(-0.178633794188499,1.04550933837891);
ptb28=new Vector(101.270462885499,1.04550933837891);
var lin28;
lin28= new Line(doc,pta28,ptb28);
doc.addEntity(lin28);
var pta27, ptb27;
pta27= new Vector(-14.2763661295176,83.5568923950195);
ptb27=new Vector(81.4176322072744,117.240386962891);
var lin27;
lin27= new Line(doc,pta27,ptb27);
doc.addEntity(lin27);
var pta28, ptb28;
pta28= new Vector(81.0603646188974,119.331405639648);
ptb28=new Vector(-14.6336337178946,85.6479110717773);
var lin28;
lin28= new Line(doc,pta28,ptb28);
doc.addEntity(lin28);
var pta27, ptb27;
pta27= new Vector(66.9626303762197,201.842796325684);
ptb27=new Vector(-34.4864663034678,201.842796325684);
var lin27;
lin27= new Line(doc,pta27,ptb27);
doc.addEntity(lin27);
var pta28, ptb28;
pta28= new Vector(-34.7280116230249,203.947098374367);
ptb28=new Vector(66.7210850566626,203.947098374367);
var lin28;
lin28= new Line(doc,pta28,ptb28);
doc.addEntity(lin28);
var pta27, ptb27;
pta27= new Vector(-39.758186802268,288.604415297508);
ptb27=new Vector(60.9156108051538,301.653396010399);
var lin27;
lin27= new Line(doc,pta27,ptb27);
doc.addEntity(lin27);
var pta28, ptb28;
pta28= new Vector(60.7897866219282,303.770981431007);
ptb28=new Vector(-39.8840109854937,290.722000718117);
var lin28;
lin28= new Line(doc,pta28,ptb28);
doc.addEntity(lin28);
var pta27, ptb27;
pta27= new Vector(55.7595145255327,388.428420424461);
ptb27=new Vector(-45.689585968852,388.428420424461);
var lin27;
lin27= new Line(doc,pta27,ptb27);
doc.addEntity(lin27);
}

function output_l2() {
doc.addLayer('liaisons',greenpen1);
doc.setActiveLayer('liaisons');
var pta27, ptb27;
pta27= new Vector(25.1836403757334,1.04550933837891);
ptb27=new Vector(9.64713345468044,91.9777660369873);
var lin27;
lin27= new Line(doc,pta27,ptb27);
doc.addEntity(lin27);
var pta28, ptb28;
pta28= new Vector(26.6850882353101,1.04550933837891);
ptb28=new Vector(11.0634057890785,92.476282164555);
var lin28;
lin28= new Line(doc,pta28,ptb28);
doc.addEntity(lin28);
var pta29, ptb29;
pta29= new Vector(50.5459145456553,1.04550933837891);
ptb29=new Vector(33.5706330388784,100.398639678955);
var lin29;
lin29= new Line(doc,pta29,ptb29);
doc.addEntity(lin29);
var pta30, ptb30;
pta30= new Vector(15.9965367168188,203.947098374367);
ptb30=new Vector(10.5787120014429,295.128905653954);
var lin30;
lin30= new Line(doc,pta30,ptb30);
doc.addEntity(lin30);
}

function diagonals() {
doc.addLayer('diagonals',greypen1);
doc.setActiveLayer('diagonals');
var ptia28, ptib28;
ptia28= new Vector(25.1836395263672,1.04550933837891);
ptib28=new Vector(26.6850891113281,1.04550933837891);
var ilin28;
ilin28= new Line(doc,ptia28,ptib28);
doc.addEntity(ilin28);
var ptja28, ptjb28;
ptja28= new Vector(9.64713382720947,91.9777679443359);
ptjb28=new Vector(11.0634059906006,92.4762802124023);
var jlin28;
jlin28= new Line(doc,ptja28,ptjb28);
doc.addEntity(jlin28);
}
