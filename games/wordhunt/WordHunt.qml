// Word Hunt: language. Each round shows a few words: at the first levels the player finds the
// one real word among made-up ones; at level 3 every word is real and the player spots the
// one that does not belong with the others. Levels 4 and 5 take turns between the two kinds of
// round and show more words, closer groups and made-up words that look almost real. Keys 1 to 6 or a click choose a word.
import QtQuick

Rectangle {
    id: root

    readonly property color ink: "#1e2d5a"
    // The player's language code, given by "start".
    property string language: ""
    // The movie's texts by language code; English stands in for a language or a text
    // that its table lacks.
    readonly property var texts: ({
        "EN": {
            "title": "Word Hunt",
            "level": "Level %1",
            "points": "%1 pts",
            "paused": "Paused",
            "whichReal": "Which is a real word?",
            "oddOne": "Which word does not belong?",
            "realWords": ["apple", "house", "river", "green", "chair", "bread", "cloud", "music", "window", "happy",
                "train", "smile", "water", "light", "table", "paper", "honey", "beach", "stone", "candle",
                "forest", "pocket", "ladder", "basket", "blanket", "bottle", "bridge", "butter", "button",
                "camera", "carpet", "castle", "cheese", "circle", "coffee", "copper", "corner", "cotton",
                "cousin", "desert", "dinner", "doctor", "dragon", "engine", "family", "farmer", "feather",
                "finger", "flower", "friend", "garlic", "ginger", "hammer", "harbour", "helmet", "island",
                "jacket", "jungle", "kettle", "kitchen", "kitten", "lemon", "letter", "lizard", "magnet",
                "market", "meadow", "mirror", "monkey", "morning", "needle", "number", "orange", "orchard",
                "parrot", "pencil", "pepper", "picnic", "pillow", "planet", "puzzle", "rabbit", "ribbon",
                "rocket", "saddle", "salmon", "school", "season", "shadow", "shovel", "silver", "sister",
                "spider", "spring", "summer", "sunset", "supper", "teacher", "ticket", "tiger", "timber",
                "tomato", "tunnel", "turtle", "valley", "velvet", "village", "wallet", "winter", "wizard",
                "yellow", "anchor", "arrow", "autumn", "badger", "banana", "barrel", "beaver", "bicycle",
                "biscuit", "blossom", "bucket", "cabbage", "canvas", "cherry", "chimney", "compass", "crayon",
                "dolphin", "donkey", "drawer", "eagle", "falcon", "fence", "fiddle", "fountain", "giant",
                "glove", "goose", "grape", "guitar", "hedge", "hollow", "jelly", "jigsaw", "kingdom",
                "lantern", "leopard", "lobster", "marble", "melon", "mitten", "muffin", "mustard", "napkin",
                "nephew", "noodle", "oyster", "paddle", "palace", "panther", "pebble", "penguin", "pigeon",
                "pirate", "plum", "potato", "pumpkin", "quilt", "raven", "robin", "saucer", "scarf", "shelf",
                "shepherd", "shrimp", "slipper", "spoon", "squirrel", "stable", "statue", "sugar", "sweater",
                "thistle", "thunder", "toast", "towel", "tractor", "trumpet", "tulip", "umbrella", "violin",
                "walnut", "weasel", "whistle", "willow", "wolf", "zebra", "acorn", "cushion", "diamond",
                "ferry", "harvest", "insect", "lagoon", "mango", "olive", "ostrich", "puddle", "book", "sheep",
                "horse", "fish", "mountain", "star", "moon", "snow", "storm", "wind", "sand", "road", "path",
                "car", "plane", "bell", "clock", "key", "door", "wall", "roof", "lamp", "plate", "glass",
                "fork", "knife", "cup"],
            "madeUpWords": ["flemp", "gorble", "plaxe", "vorth", "drimble", "snade", "quorp", "hesk", "frindle", "brellow",
                "kloft", "spune", "glent", "praff", "zint", "chorm", "vinch", "pruth", "slom", "trabe",
                "nurbit", "scrope", "belmick", "biben", "blerer", "blirby", "bloonker", "bloospard",
                "booskish", "boosump", "brirpen", "broondow", "brormen", "brudle", "chirner", "chover",
                "clilbish", "clirow", "cloomow", "crenty", "croorard", "dizard", "drestick", "droatump",
                "droorer", "droospard", "drootel", "drorber", "drumper", "durnock", "feefen", "fleedel",
                "fleempy", "flimow", "fludump", "forlel", "freenten", "freesken", "frerick", "frirbet",
                "froalpick", "froarple", "frorlet", "fulbump", "gabick", "geestet", "girter", "glatard",
                "gleemish", "gleenkump", "gleerdish", "glolbard", "gloorden", "goafet", "goarler", "goolfel",
                "goorpen", "grafard", "graspump", "greevle", "grirmy", "groopump", "grozock", "hafet",
                "hoarnish", "hoastow", "jilbick", "joaben", "joarmel", "kaner", "kaple", "kasick", "kerlard",
                "koozump", "kuskow", "lurtow", "meefet", "meetock", "moafump", "moardel", "moornock",
                "mulmock", "muzow", "noormet", "nurter", "plantump", "pleendish", "pleerple", "plemow",
                "plerpick", "plible", "ploalick", "ploolfish", "ploorble", "poaset", "promump", "prudow",
                "rirmle", "rufow", "runump", "sanick", "sceesker", "scirlel", "scofel", "sharpel", "shirick",
                "shofle", "sisump", "skertow", "skoater", "skontock", "skoolock", "skooskow", "skulbick",
                "slaret", "sloalump", "sloamle", "sloolfy", "sloomer", "slunker", "snerpy", "snoanump",
                "snoben", "snoorlock", "snormen", "spastick", "spoogard", "steemle", "stertet", "stolpet",
                "teelpump", "telfy", "thandow", "thoardump", "tirish", "tispy", "toalbet", "toder", "tolmick",
                "toornle", "tralber", "trander", "troobick", "tropy", "tulmet", "tweget", "twolmick",
                "twondel", "veenty", "voaspow", "voonker", "vosen", "vuspy", "wandy", "woolmish", "worlick",
                "zalble", "zapet", "zeezock", "zerple", "zigel", "zisock"],
            "nearWords": ["gardem", "windon", "chaip", "tabble", "bresd", "mosic", "rivor", "clowd",
                "smole", "papper", "forrest", "poket", "laddar", "hunney", "stome", "beack",
                "trane", "litht", "candel", "watter"],
            "groups": {
                "fruit": ["apple", "pear", "plum", "cherry", "peach", "lemon", "mango", "grape",
                    "melon"],
                "animals": ["horse", "tiger", "rabbit", "mouse", "eagle", "otter", "zebra", "camel"],
                "furniture": ["chair", "table", "sofa", "desk", "shelf", "bench", "stool", "wardrobe"],
                "weather": ["rain", "snow", "wind", "storm", "fog", "hail", "frost", "thunder"],
                "body": ["hand", "knee", "elbow", "ankle", "shoulder", "finger", "wrist", "chin"],
                "music": ["piano", "violin", "drum", "flute", "guitar", "trumpet", "cello", "harp"],
                "vehicles": ["car", "bus", "lorry", "bicycle", "tram", "boat", "van", "scooter"],
                "vegetables": ["carrot", "onion", "potato", "leek", "cabbage", "turnip", "spinach"],
                "tools": ["hammer", "saw", "drill", "spanner", "chisel", "pliers", "wrench"],
                "kitchen": ["spoon", "fork", "kettle", "ladle", "whisk", "teapot", "bowl", "plate"]
            }
        },
        "FR": {
            "title": "Chasse aux mots",
            "level": "Niveau %1",
            "points": "%1 pts",
            "paused": "Pause",
            "whichReal": "Lequel est un vrai mot ?",
            "oddOne": "Quel mot est l’intrus ?",
            "realWords": ["pomme", "maison", "rivière", "vert", "chaise", "pain", "nuage", "musique", "fenêtre",
                "heureux", "train", "sourire", "eau", "lumière", "table", "papier", "miel", "plage", "pierre",
                "bougie", "forêt", "poche", "échelle", "panier", "couverture", "bouteille", "pont", "beurre",
                "bouton", "caméra", "tapis", "château", "fromage", "cercle", "café", "cuivre", "coin", "coton",
                "cousin", "désert", "dîner", "médecin", "dragon", "moteur", "famille", "fermier", "plume",
                "doigt", "fleur", "ami", "ail", "gingembre", "marteau", "port", "casque", "île", "veste",
                "jungle", "bouilloire", "cuisine", "chaton", "citron", "lettre", "lézard", "aimant", "marché",
                "prairie", "miroir", "singe", "matin", "aiguille", "nombre", "orange", "verger", "perroquet",
                "crayon", "poivre", "oreiller", "planète", "tortue", "lapin", "ruban", "fusée", "selle",
                "saumon", "école", "saison", "ombre", "pelle", "argent", "sœur", "araignée", "printemps",
                "été", "soleil", "maître", "billet", "tigre", "tunnel", "tomate", "vallée", "velours",
                "village", "portefeuille", "hiver", "sorcier", "jaune", "ancre", "flèche", "automne",
                "blaireau", "banane", "tonneau", "castor", "vélo", "biscuit", "seau", "chou", "toile",
                "cerise", "cheminée", "boussole", "dauphin", "âne", "tiroir", "aigle", "faucon", "clôture",
                "fontaine", "géant", "gant", "oie", "raisin", "guitare", "haie", "gelée", "royaume",
                "lanterne", "léopard", "homard", "bille", "melon", "moufle", "moutarde", "serviette", "neveu",
                "nouille", "huître", "palais", "panthère", "caillou", "pingouin", "pigeon", "pirate", "prune",
                "citrouille", "corbeau", "soucoupe", "écharpe", "étagère", "berger", "crevette", "pantoufle",
                "cuillère", "écureuil", "écurie", "statue", "sucre", "chardon", "tonnerre", "tracteur",
                "trompette", "tulipe", "parapluie", "violon", "noix", "belette", "sifflet", "saule", "loup",
                "zèbre", "gland", "coussin", "diamant", "bateau", "moisson", "insecte", "lagune", "mangue",
                "olive", "autruche", "flaque", "livre", "mouton", "cheval", "poisson", "oiseau", "montagne",
                "étoile", "lune", "neige", "orage", "vent", "sable", "route", "chemin", "voiture", "camion",
                "avion", "cloche", "horloge", "clé", "porte", "mur", "toit", "escalier", "lampe", "assiette",
                "verre", "fourchette", "couteau", "bol", "tasse"],
            "madeUpWords": ["flempe", "gorbule", "plaxe", "vorthe", "drimbel", "snade", "quorpe", "hesque", "frindon",
                "brellot", "klofte", "spune", "glenton", "praffe", "zinte", "chorme", "vinchet", "pruthe",
                "slome", "trabet", "nurbile", "scropin", "baimpin", "bainette", "bamette", "belbade",
                "benelle", "bilpin", "bipache", "blaupot", "blebeau", "blerbin", "bloulpeau", "blouspise",
                "blurise", "boboir", "bougille", "bougise", "braufoir", "brautette", "brilpoir", "brulpille",
                "bupin", "chaiboir", "chaurtot", "cherneau", "claigoir", "clailbise", "clairbade", "clarmin",
                "clerbot", "clirbelle", "clogache", "clourdoir", "clouvure", "clufise", "crailmot", "cranade",
                "craudon", "crauntot", "crefure", "crerade", "crolille", "crondot", "dalmille", "daulmoir",
                "daulot", "dereau", "dertoir", "dirdon", "dirteau", "dostier", "doumade", "dousure",
                "drairlade", "drardelle", "drolbette", "drurmette", "druville", "faisette", "faumoir",
                "faupoir", "ferteau", "fibette", "figette", "flastelle", "flaudure", "foumpon", "fouspot",
                "frairise", "fraivoir", "frampache", "fraundier", "fraupille", "fredelle", "frelbon",
                "frudade", "fruspeau", "furbeau", "gantise", "gaumeau", "gaurbure", "gilbeau", "gipot",
                "glabin", "glailmeau", "glairbier", "glaupure", "glemise", "globache", "glodin", "glolure",
                "glurdin", "glurmin", "gragier", "graintoir", "graisier", "graron", "grurbier", "jaurteau",
                "jempelle", "jirlade", "jofure", "jolpoir", "jorbure", "launise", "leteau", "limot",
                "loumache", "lulpache", "mofise", "moton", "moulier", "naifelle", "naurleau", "nilpoir",
                "nirdette", "nugelle", "paufin", "pifeau", "plaidure", "plaifette", "plaufin", "plaurise",
                "plenette", "plenot", "plermette", "plilmeau", "plirnille", "plordache", "plulbure", "plurlot",
                "pormin", "prarelle", "prospise", "prourlise", "pulier", "raigille", "raiveau", "raivise",
                "rompin", "rourlin", "saivier", "samache", "saunise", "sourure", "sudette", "tirdise",
                "tobise", "tourdache", "traseau", "traubier", "trilise", "trormot", "troulette", "trumpure",
                "trustade", "vaboir", "vaidache", "vairtin", "vaisture", "vandise", "varmure", "vaulbot",
                "vespure", "vosille", "vugade"],
            "nearWords": ["jardim", "fenêrre", "chaize", "tabme", "mudique", "rivièce", "nuabe", "sourite",
                "papiet", "forêl", "poshe", "échalle", "miol", "pierde", "plaje", "traim",
                "lumiène", "bougue", "maizon", "pomne"],
            "groups": {
                "fruit": ["pomme", "poire", "prune", "cerise", "pêche", "citron", "mangue", "raisin",
                    "melon"],
                "animals": ["cheval", "tigre", "lapin", "souris", "aigle", "loutre", "zèbre", "chameau"],
                "furniture": ["chaise", "table", "canapé", "bureau", "étagère", "banc", "tabouret",
                    "armoire"],
                "weather": ["pluie", "neige", "vent", "orage", "brouillard", "grêle", "gel", "tonnerre"],
                "body": ["main", "genou", "coude", "cheville", "épaule", "doigt", "poignet", "menton"],
                "music": ["piano", "violon", "tambour", "flûte", "guitare", "trompette", "violoncelle",
                    "harpe"],
                "vehicles": ["voiture", "bus", "camion", "vélo", "tram", "bateau", "camionnette",
                    "scooter"],
                "vegetables": ["carotte", "oignon", "poireau", "chou", "navet", "épinard", "radis"],
                "tools": ["marteau", "scie", "perceuse", "clé", "ciseau", "pince", "tournevis"],
                "kitchen": ["cuillère", "fourchette", "bouilloire", "louche", "fouet", "théière", "bol",
                    "assiette"]
            }
        },
        "DE": {
            "title": "Wortjagd",
            "level": "Stufe %1",
            "points": "%1 Pkt.",
            "paused": "Pause",
            "whichReal": "Welches ist ein echtes Wort?",
            "oddOne": "Welches Wort passt nicht dazu?",
            "realWords": ["Apfel", "Haus", "Fluss", "Stuhl", "Brot", "Wolke", "Musik", "Fenster", "Zug", "Lächeln",
                "Wasser", "Licht", "Tisch", "Papier", "Honig", "Strand", "Stein", "Kerze", "Wald", "Tasche",
                "Leiter", "Blume", "Vogel", "Korb", "Decke", "Flasche", "Brücke", "Butter", "Knopf", "Kamera",
                "Teppich", "Schloss", "Käse", "Kreis", "Kaffee", "Kupfer", "Ecke", "Baumwolle", "Wüste",
                "Abendessen", "Arzt", "Drache", "Motor", "Familie", "Bauer", "Feder", "Finger", "Freund",
                "Knoblauch", "Ingwer", "Hammer", "Hafen", "Helm", "Insel", "Jacke", "Dschungel", "Kessel",
                "Küche", "Kätzchen", "Zitrone", "Brief", "Eidechse", "Magnet", "Markt", "Wiese", "Spiegel",
                "Affe", "Morgen", "Nadel", "Nummer", "Orange", "Obstgarten", "Papagei", "Bleistift", "Pfeffer",
                "Kissen", "Planet", "Rätsel", "Kaninchen", "Rakete", "Sattel", "Lachs", "Schule", "Jahreszeit",
                "Schatten", "Schaufel", "Silber", "Schwester", "Spinne", "Frühling", "Sommer", "Lehrer",
                "Fahrkarte", "Tiger", "Tunnel", "Tomate", "Schildkröte", "Tal", "Samt", "Dorf", "Geldbörse",
                "Winter", "Zauberer", "Anker", "Pfeil", "Herbst", "Dachs", "Banane", "Fass", "Biber",
                "Fahrrad", "Keks", "Blüte", "Eimer", "Kohl", "Leinwand", "Kirsche", "Schornstein", "Kompass",
                "Delfin", "Esel", "Schublade", "Adler", "Falke", "Zaun", "Brunnen", "Riese", "Handschuh",
                "Gans", "Traube", "Gitarre", "Hecke", "Königreich", "Laterne", "Leopard", "Hummer", "Murmel",
                "Melone", "Senf", "Serviette", "Neffe", "Nudel", "Auster", "Paddel", "Palast", "Panther",
                "Kiesel", "Pinguin", "Taube", "Pirat", "Pflaume", "Kartoffel", "Kürbis", "Rabe", "Untertasse",
                "Schal", "Regal", "Schäfer", "Garnele", "Hausschuh", "Löffel", "Eichhörnchen", "Stall",
                "Statue", "Zucker", "Pullover", "Distel", "Donner", "Handtuch", "Traktor", "Trompete", "Tulpe",
                "Regenschirm", "Geige", "Walnuss", "Wiesel", "Pfeife", "Weide", "Wolf", "Zebra", "Eichel",
                "Diamant", "Fähre", "Ernte", "Insekt", "Mango", "Olive", "Strauß", "Pfütze", "Buch", "Schaf",
                "Pferd", "Fisch", "Berg", "Stern", "Mond", "Sonne", "Schnee", "Sturm", "Wind", "Sand",
                "Straße", "Weg", "Auto", "Flugzeug", "Glocke", "Uhr", "Schlüssel", "Tür", "Mauer", "Dach",
                "Treppe", "Lampe", "Teller", "Glas", "Gabel", "Messer", "Tasse"],
            "madeUpWords": ["Flemp", "Gorbel", "Plaxe", "Vorth", "Drimmel", "Schnade", "Quorp", "Hesk", "Frindel",
                "Brellof", "Kloft", "Spune", "Glent", "Praff", "Zint", "Chorm", "Wuntsch", "Pruth", "Slom",
                "Trabel", "Nurbit", "Skrope", "Bindling", "Blaner", "Blarlling", "Blaunfen", "Blaurner",
                "Bleirle", "Blerdchen", "Blinfung", "Blorlich", "Bonkling", "Bralel", "Bralmel", "Bregich",
                "Breibke", "Bulmer", "Burbe", "Deirling", "Dilfer", "Dinfe", "Dinung", "Dordich", "Dornling",
                "Dradel", "Dralbel", "Dralpen", "Draulfung", "Dreimper", "Drempke", "Drenfchen", "Dromke",
                "Fantel", "Fiernke", "Fiesich", "Firtung", "Flabel", "Flafke", "Flaumpen", "Flaurbich",
                "Flebich", "Fliermen", "Flirnling", "Flulplein", "Flunflein", "Frafich", "Freigling", "Frilel",
                "Frilpung", "Frindchen", "Glamchen", "Glamplein", "Glaulchen", "Gleilpel", "Gliemling",
                "Gliender", "Gliepen", "Glode", "Glogen", "Glulplein", "Gradling", "Graurnel", "Greipke",
                "Grelpe", "Grerling", "Groske", "Grupel", "Herdke", "Hielmlein", "Hipung", "Horlich",
                "Huglein", "Hulfen", "Kaurle", "Kaurnlein", "Kirbung", "Klalpung", "Klaulpel", "Klaunung",
                "Klole", "Klurlling", "Konflein", "Koschen", "Kraurlung", "Lafich", "Liedel", "Liegel",
                "Lilpich", "Limpfchen", "Lirnke", "Mardchen", "Maurke", "Maurtchen", "Meinkling", "Miefel",
                "Mipen", "Mubel", "Naulfchen", "Niter", "Nondich", "Paber", "Parnich", "Peirtung", "Pirdling",
                "Pirnel", "Plipung", "Plome", "Plulmke", "Praulel", "Preiblein", "Prendlein", "Prenke",
                "Primper", "Prundung", "Prurle", "Pubung", "Pulbel", "Pusling", "Rerlein", "Rienden", "Salmke",
                "Saurlke", "Schlenden", "Schmumpel", "Schmunter", "Schnilpel", "Schnogel", "Schnutung",
                "Schwilper", "Schwirbke", "Schwisich", "Seitchen", "Siendchen", "Silbich", "Sirlein",
                "Sortling", "Spienten", "Spirmer", "Spomung", "Stolung", "Stomling", "Studung", "Stulpich",
                "Sturdke", "Sumplein", "Tampflein", "Tarich", "Teiger", "Tienflein", "Tilel", "Tolfchen",
                "Traupchen", "Trumpich", "Welpung", "Widling", "Wiendchen", "Wiger", "Wirnich", "Womel",
                "Wornen", "Zeinfich", "Zotung", "Zurmel"],
            "nearWords": ["Garfen", "Fensder", "Stuhn", "Tisck", "Brob", "Mosik", "Flusd", "Wolbe",
                "Lächem", "Papiel", "Wuld", "Tascke", "Leiger", "Honik", "Steim", "Strant",
                "Zuk", "Lichd", "Kerde", "Wassel"],
            "groups": {
                "fruit": ["Apfel", "Birne", "Pflaume", "Kirsche", "Pfirsich", "Zitrone", "Mango",
                    "Traube", "Melone"],
                "animals": ["Pferd", "Tiger", "Hase", "Maus", "Adler", "Otter", "Zebra", "Kamel"],
                "furniture": ["Stuhl", "Tisch", "Sofa", "Kommode", "Regal", "Bank", "Hocker", "Schrank"],
                "weather": ["Regen", "Schnee", "Wind", "Sturm", "Nebel", "Hagel", "Frost", "Donner"],
                "body": ["Hand", "Knie", "Ellbogen", "Knöchel", "Schulter", "Finger", "Kinn", "Nase"],
                "music": ["Klavier", "Geige", "Trommel", "Flöte", "Gitarre", "Trompete", "Cello",
                    "Harfe"],
                "vehicles": ["Auto", "Bus", "Lastwagen", "Fahrrad", "Tram", "Boot", "Motorrad", "Roller"],
                "vegetables": ["Karotte", "Zwiebel", "Kartoffel", "Lauch", "Kohl", "Rübe", "Spinat"],
                "tools": ["Hammer", "Säge", "Bohrer", "Zange", "Meißel", "Feile", "Hobel"],
                "kitchen": ["Löffel", "Gabel", "Kelle", "Schüssel", "Teller", "Kanne", "Pfanne", "Sieb"]
            }
        },
        "ES": {
            "title": "Caza de palabras",
            "level": "Nivel %1",
            "points": "%1 ptos",
            "paused": "Pausa",
            "whichReal": "¿Cuál es una palabra real?",
            "oddOne": "¿Qué palabra no encaja?",
            "realWords": ["manzana", "casa", "río", "verde", "silla", "pan", "nube", "música", "ventana", "feliz",
                "tren", "sonrisa", "agua", "luz", "mesa", "papel", "miel", "playa", "piedra", "vela", "bosque",
                "bolsillo", "escalera", "cesta", "manta", "botella", "puente", "mantequilla", "botón",
                "cámara", "alfombra", "castillo", "queso", "círculo", "café", "cobre", "esquina", "algodón",
                "primo", "desierto", "cena", "médico", "dragón", "motor", "familia", "granjero", "pluma",
                "dedo", "flor", "amigo", "ajo", "jengibre", "martillo", "puerto", "casco", "isla", "chaqueta",
                "selva", "tetera", "cocina", "gatito", "limón", "carta", "lagarto", "imán", "mercado",
                "pradera", "espejo", "mono", "mañana", "aguja", "número", "naranja", "huerto", "loro", "lápiz",
                "pimienta", "almohada", "planeta", "tortuga", "conejo", "cinta", "cohete", "salmón", "escuela",
                "estación", "sombra", "pala", "plata", "hermana", "araña", "primavera", "verano", "maestro",
                "billete", "tigre", "túnel", "tomate", "valle", "terciopelo", "pueblo", "cartera", "invierno",
                "mago", "amarillo", "ancla", "flecha", "otoño", "tejón", "plátano", "barril", "castor",
                "bicicleta", "galleta", "cubo", "repollo", "lienzo", "cereza", "chimenea", "brújula", "delfín",
                "burro", "cajón", "águila", "halcón", "valla", "fuente", "gigante", "guante", "ganso", "uva",
                "guitarra", "seto", "jalea", "reino", "linterna", "leopardo", "langosta", "canica", "melón",
                "manopla", "mostaza", "servilleta", "sobrino", "fideo", "ostra", "remo", "palacio", "pantera",
                "guijarro", "pingüino", "paloma", "pirata", "ciruela", "patata", "calabaza", "cuervo",
                "platillo", "bufanda", "estante", "pastor", "gamba", "zapatilla", "cuchara", "ardilla",
                "establo", "estatua", "azúcar", "jersey", "cardo", "trueno", "toalla", "tractor", "trompeta",
                "tulipán", "paraguas", "violín", "nuez", "comadreja", "silbato", "sauce", "lobo", "cebra",
                "bellota", "cojín", "diamante", "cosecha", "insecto", "laguna", "mango", "aceituna",
                "avestruz", "charco", "libro", "oveja", "caballo", "pez", "montaña", "estrella", "luna", "sol",
                "nieve", "tormenta", "viento", "arena", "camino", "coche", "avión", "campana", "reloj",
                "llave", "puerta", "pared", "tejado", "lámpara", "plato", "vaso", "tenedor", "cuchillo",
                "taza"],
            "madeUpWords": ["flempa", "gorbela", "plaxo", "vorta", "drimbla", "esnado", "cuorpo", "hesca", "frindela",
                "brelloso", "klofta", "espuna", "glento", "prafa", "zinto", "chormo", "vincho", "prutal",
                "eslomo", "trabo", "nurbito", "escropa", "baspote", "bebucho", "bertal", "biardiza", "bladero",
                "blantal", "blefero", "blelejo", "bletero", "blilbada", "blirada", "blontero", "blueliza",
                "bontero", "brartote", "brentote", "brivito", "bruedito", "buebucho", "buerlucho", "buspero",
                "buspito", "carliza", "cedada", "cedal", "celbito", "ceriza", "cernucho", "chatero",
                "chermilla", "chilbejo", "chortito", "choval", "chuetal", "chulada", "churnito", "clardura",
                "clestal", "cliampino", "clotote", "clustote", "cluval", "cluvura", "cretito", "crintero",
                "crispero", "crivucho", "crolino", "crotote", "crulada", "cuempito", "cusada", "dolbino",
                "dredura", "drilmito", "dristino", "druegote", "druendada", "duelada", "duemote", "duernote",
                "falino", "fatura", "fladiza", "flarilla", "fleliza", "flemino", "flirdito", "flofito",
                "fluepote", "fomura", "fornito", "fospura", "frenero", "friampada", "fribiza", "frispada",
                "frufilla", "frurmada", "frurtejo", "fuerbero", "gefote", "gerlito", "gifura", "glarbada",
                "glelbote", "gliadón", "gliafal", "gliapón", "glorbucho", "gluelucho", "gornilla", "grarnito",
                "grogote", "gruespiza", "gruspito", "guertón", "guevote", "jadada", "jartino", "jirliza",
                "jirmada", "lelpilla", "lepón", "linito", "lolbiza", "lubote", "lulura", "lurino", "lurlucho",
                "memilla", "miantiza", "miarbilla", "miarmada", "milpino", "mormada", "navilla", "nelpejo",
                "nilote", "nostilla", "nuermito", "nurlino", "nurucho", "parnejo", "pialejo", "pialpero",
                "plelpito", "plesito", "plilbiza", "plirtito", "pluducho", "pluegal", "plueliza", "pluelpura",
                "priavón", "pririto", "propote", "prorniza", "pruelmal", "pruemada", "prulucho", "puermote",
                "purbón", "purlal", "rarote", "rolbote", "rormilla", "rortón", "rupucho", "tapejo", "tarnero",
                "tentón", "tigilla", "trerducho", "trirniza", "trorero", "trortada", "trospino", "truegal",
                "truegote", "valmilla", "vamero", "vorlino", "vosal", "vuempero", "vuernada", "vuntal"],
            "nearWords": ["jardím", "ventama", "sicla", "mefa", "papet", "músida", "nuve", "sonrica",
                "agla", "plaja", "piedta", "vepa", "bosgue", "bolsiyo", "escalena", "manzama",
                "cafa", "trem", "mial", "fepiz"],
            "groups": {
                "fruit": ["manzana", "pera", "ciruela", "cereza", "melocotón", "limón", "mango", "uva",
                    "melón"],
                "animals": ["caballo", "tigre", "conejo", "ratón", "águila", "nutria", "cebra", "camello"],
                "furniture": ["silla", "mesa", "sofá", "escritorio", "estante", "banco", "taburete",
                    "armario"],
                "weather": ["lluvia", "nieve", "viento", "tormenta", "niebla", "granizo", "escarcha",
                    "trueno"],
                "body": ["mano", "rodilla", "codo", "tobillo", "hombro", "dedo", "muñeca", "barbilla"],
                "music": ["piano", "violín", "tambor", "flauta", "guitarra", "trompeta", "violonchelo",
                    "arpa"],
                "vehicles": ["coche", "autobús", "camión", "bicicleta", "tranvía", "barco", "furgoneta",
                    "patinete"],
                "vegetables": ["zanahoria", "cebolla", "patata", "puerro", "col", "nabo", "espinaca"],
                "tools": ["martillo", "sierra", "taladro", "llave", "cincel", "alicates", "lima"],
                "kitchen": ["cuchara", "tenedor", "hervidor", "cucharón", "batidor", "tetera", "cuenco",
                    "plato"]
            }
        }
    })
    function tr(key) {
        var code = language;
        var own = texts[code.toUpperCase()];
        return own && own[key] !== undefined ? own[key] : texts.EN[key];
    }
    readonly property color cardBorder: "#a9cbec"
    readonly property color rightInk: "#23944e"
    readonly property color wrongInk: "#d73f4a"
    // Level 1 has many easy rounds, each worth less, so that a play fills most of its time.
    readonly property var roundsPerLevel: [24, 12, 12, 14, 14]
    readonly property var pointsPerLevel: [5, 8, 9, 8, 9]
    readonly property var choicesPerLevel: [3, 4, 4, 5, 5]
    readonly property var tileColours: [["#5cb0ff", "#1f5fc4"], ["#5ee0d2", "#129297"],
        ["#b88fff", "#6a40d0"], ["#ffc05c", "#ef761c"], ["#74dd8c", "#23944e"]]

    readonly property var realWords: tr("realWords")
    readonly property var madeUpWords: tr("madeUpWords")
    // Made-up words one letter away from real ones, for the top level.
    readonly property var nearWords: tr("nearWords")
    readonly property var groups: tr("groups")
    // Groups far apart (levels 3, 4) and close together (level 5).
    readonly property var farPairs: [["fruit", "vehicles"], ["animals", "furniture"],
        ["weather", "music"], ["body", "kitchen"], ["tools", "fruit"], ["music", "animals"],
        ["vehicles", "weather"], ["furniture", "body"]]
    readonly property var closePairs: [["fruit", "vegetables"], ["tools", "kitchen"],
        ["furniture", "kitchen"], ["vehicles", "tools"], ["music", "weather"]]

    property int level: 1
    property int points: 0
    property int round: 0
    property int total: 10
    property bool running: false
    property bool paused: false
    property bool waiting: false
    property bool solver: false
    property bool oddOneOut: false
    property var words: []
    property int target: 0
    property int picked: -1

    gradient: Gradient {
        GradientStop { position: 0; color: "#fbfdff" }
        GradientStop { position: 1; color: "#e4effb" }
    }

    function host(cmd, a, b) {
        return ExternalInterface.call(cmd, a === undefined ? "" : String(a),
                                      b === undefined ? "" : String(b));
    }
    function hint(text) {
        if (solver)
            console.info("solver WordHunt: " + text);
    }
    // The test hook's record of the words of each round (setting [test] words=1).
    property bool logWords: false
    function rnd(n) {
        return Math.floor(Math.random() * n);
    }
    // Words shown in this play, in lower case: a word shows at most once a play (the pools are
    // far bigger than a play needs, and freshPair() keeps the groups from running dry).
    property var shown: ({})
    function seen(word) {
        return shown[word.toLowerCase()] === true;
    }
    function mark(words) {
        for (var i = 0; i < words.length; ++i)
            shown[words[i].toLowerCase()] = true;
    }
    function unseen(list) {
        return list.filter(function (w) { return !seen(w); }).length;
    }
    // count different entries of list, none of them in avoid, words not shown yet first.
    function pick(list, count, avoid) {
        var pool = list.filter(function (w) { return avoid.indexOf(w) < 0 && !seen(w); });
        var spare = list.filter(function (w) { return avoid.indexOf(w) < 0 && seen(w); });
        var out = [];
        while (out.length < count && pool.length > 0)
            out.push(pool.splice(rnd(pool.length), 1)[0]);
        while (out.length < count && spare.length > 0)
            out.push(spare.splice(rnd(spare.length), 1)[0]);
        mark(out);
        return out;
    }
    // A made-up word that looks almost real: a real word with two neighbouring inner letters
    // swapped ("garden", "gadren"), or one of the language's own near words.
    function nearWord() {
        for (var tries = 0; tries < 200; ++tries) {
            var word = realWords[rnd(realWords.length)];
            if (word.length < 5)
                continue;
            var i = 1 + rnd(word.length - 3);
            if (word[i] === word[i + 1])
                continue;
            var near = word.slice(0, i) + word[i + 1] + word[i] + word.slice(i + 2);
            if (!seen(near) && realWords.indexOf(near) < 0 && madeUpWords.indexOf(near) < 0) {
                mark([near]);
                return near;
            }
        }
        return pick(nearWords, 1, [])[0];
    }

    // An ordered pair of groups (the group, the odd one's group) from pairs that still has
    // enough words not shown in this play; null when none has. Levels 3 to 5 need at most 48
    // group words a play (12 rounds of 4 at level 3, 7 rounds of 5 at levels 4 and 5, the
    // other rounds there are real-among-made-up) from about 60 to 70 words of their pairs, so
    // a pair is always left; should one not be, pick() falls back to words already shown.
    function freshPair(pairs, n) {
        var fresh = function (group) { return unseen(groups[group]); };
        var found = [];
        for (var i = 0; i < pairs.length; ++i) {
            var both = [pairs[i], [pairs[i][1], pairs[i][0]]];
            for (var j = 0; j < 2; ++j)
                if (fresh(both[j][0]) >= n - 1 && fresh(both[j][1]) >= 1)
                    found.push(both[j]);
        }
        return found.length > 0 ? found[rnd(found.length)] : null;
    }

    function makeRound() {
        var n = choicesPerLevel[level - 1];
        var odd, others;
        // Levels 4 and 5 take turns: a group's odd one out, then one real word among made-up
        // ones, so that the groups' words last the play without a repeat.
        oddOneOut = level >= 3 && !(level >= 4 && round % 2 === 1);
        if (!oddOneOut) {
            odd = pick(realWords, 1, [])[0];
            if (level === 5) {
                others = [];
                // The language's own near words while some are left, else a made one.
                while (others.length < n - 1)
                    others.push(Math.random() < 0.5 && unseen(nearWords) > 0
                                    ? pick(nearWords, 1, [])[0] : nearWord());
            } else {
                others = pick(madeUpWords, n - 1, []);
            }
        } else {
            var pairs = level === 5 ? closePairs : farPairs;
            var pair = freshPair(pairs, n);
            if (!pair) {
                pair = pairs[rnd(pairs.length)];
                if (Math.random() < 0.5)
                    pair = [pair[1], pair[0]];
            }
            others = pick(groups[pair[0]], n - 1, []);
            odd = pick(groups[pair[1]], 1, others)[0];
        }
        target = rnd(n);
        others.splice(target, 0, odd);
        words = others;
        if (logWords)
            console.info("words WordHunt: " + words.join(" "));
    }

    function begin(startLevel) {
        level = Math.max(1, Math.min(5, startLevel));
        total = roundsPerLevel[level - 1];
        points = 0;
        round = 0;
        shown = {};
        solver = host("getsetting", "test", "solver") === "1";
        logWords = host("getsetting", "test", "words") === "1";
        running = true;
        host("progress", 0);
        next();
    }

    function next() {
        if (round >= total) {
            running = false;
            host("playsound", "done");
            host("gameover", points);
            return;
        }
        picked = -1;
        waiting = false;
        makeRound();
        host("playsound", "turn");
        tiles.opacity = 0;
        fadeIn.restart();
        hint("press " + (target + 1));
    }

    function choose(index) {
        if (!running || paused || waiting || index < 0 || index >= words.length)
            return;
        picked = index;
        var good = index === target;
        if (good)
            points += pointsPerLevel[level - 1];
        host("playsound", good ? "right" : "wrong");
        waiting = true;
        round++;
        host("progress", Math.round(100 * round / total));
        after.interval = good ? 500 : 1300;
        after.restart();
    }

    function key(code) {
        if (code >= 49 && code <= 57)
            choose(code - 49);
    }

    Timer { id: after; onTriggered: root.next() }

    // The header (the name, then the level) gets smaller letters when a language's words
    // would reach the points beside it.
    TextMetrics {
        id: titleMetrics
        text: title.text
        font { pixelSize: 30; bold: true; family: "DejaVu Sans" }
    }
    TextMetrics {
        id: levelMetrics
        text: levelText.text
        font { pixelSize: 18; family: "DejaVu Sans" }
    }
    readonly property real headerScale: Math.max(0.5, Math.min(1, (width - 28 - 14 - 130 - 24 - 16) /
        (titleMetrics.advanceWidth + levelMetrics.advanceWidth)))
    Text {
        id: title
        x: 28; y: 18
        height: 35
        verticalAlignment: Text.AlignVCenter
        text: tr("title")
        color: ink
        font { pixelSize: Math.round(30 * headerScale); bold: true; family: "DejaVu Sans" }
    }
    Text {
        id: levelText
        anchors { left: title.right; leftMargin: 14; baseline: title.baseline }
        text: tr("level").arg(level)
        color: "#5d6c84"
        font { pixelSize: Math.round(18 * headerScale); family: "DejaVu Sans" }
    }
    Rectangle {
        anchors { right: parent.right; rightMargin: 24; verticalCenter: title.verticalCenter }
        width: 130; height: 44; radius: 22
        color: "#ffffff"; border.color: cardBorder; border.width: 2
        Text {
            anchors.centerIn: parent
            text: tr("points").arg(points)
            color: ink
            font { pixelSize: 22; bold: true; family: "DejaVu Sans" }
        }
    }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 14 }
        spacing: total > 16 ? 6 : 8
        Repeater {
            model: total
            Rectangle {
                width: 14; height: 14; radius: 7
                color: index < round ? "#5ee0d2" : (index === round ? "#ffd86b" : "#d9e9fa")
                Behavior on color { ColorAnimation { duration: 250 } }
            }
        }
    }

    Text {
        id: task
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 50 }
        text: oddOneOut ? tr("oddOne") : tr("whichReal")
        color: ink
        font { pixelSize: 28; bold: true; family: "DejaVu Sans" }
    }

    Grid {
        id: tiles
        anchors { top: task.bottom; topMargin: 30; horizontalCenter: parent.horizontalCenter }
        columns: Math.min(words.length, 3)
        spacing: 16
        NumberAnimation on opacity { id: fadeIn; to: 1; duration: 300 }
        Repeater {
            model: words
            Rectangle {
                id: tile
                width: 176; height: 110; radius: 22
                readonly property var colours: tileColours[index % tileColours.length]
                readonly property bool revealed: picked >= 0 && (index === target || index === picked)
                gradient: Gradient {
                    GradientStop { position: 0; color: tile.colours[0] }
                    GradientStop { position: 1; color: tile.colours[1] }
                }
                border.width: revealed ? 5 : 0
                border.color: index === target ? "#ffe070" : wrongInk
                opacity: picked >= 0 && !revealed ? 0.45 : 1
                scale: hover.pressed ? 0.95 : (hover.containsMouse ? 1.04 : 1)
                Behavior on scale { NumberAnimation { duration: 100 } }
                Behavior on opacity { NumberAnimation { duration: 200 } }
                Rectangle {
                    x: 10; y: 10; width: 30; height: 30; radius: 15
                    color: "#40ffffff"
                    Text {
                        anchors.centerIn: parent
                        text: index + 1
                        color: "white"
                        font { pixelSize: 18; bold: true; family: "DejaVu Sans" }
                    }
                }
                Text {
                    anchors.centerIn: parent
                    width: parent.width - 20
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 14
                    text: modelData
                    color: "white"
                    font { pixelSize: modelData.length > 7 ? 26 : 32; bold: true; family: "DejaVu Sans" }
                }
                MouseArea {
                    id: hover
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.choose(index)
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: paused
        color: "#c0fbfdff"
        Text {
            anchors.centerIn: parent
            text: tr("paused")
            color: ink
            font { pixelSize: 40; bold: true; family: "DejaVu Sans" }
        }
    }

    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd, info1, info2) {
        if (cmd === "start") {
            language = String(info2 || "");
            begin(Number(info1) || 1);
        }
        else if (cmd === "keypress")
            key(Number(info1));
        else if (cmd === "pause")
            paused = true;
        else if (cmd === "unpause")
            paused = false;
        else if (cmd === "score")
            return points;
        else if (cmd === "timeup" || cmd === "gameover" || cmd === "unload")
            running = false;
        return "";
    })
}
